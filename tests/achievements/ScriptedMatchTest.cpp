// Whole matches of the user against the computer, started with the title's Play, whose goals and
// shoot-out kicks a script decides: the match's own goal report and the statistics' full-time report
// earn the achievements, read from the record when the statistics show full time.
//
// The script puts the ball to rest in a net with the scorer as its last owner, and the match finds the
// goal itself; a missed shoot-out kick is put to rest wide of the post. Once a period's goals are in,
// its clock jumps to its last forty updates, so a case runs its periods and breaks in seconds.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "MenuTap.h"
#include "QuickMatch.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "host/Host.h"
#include "system/Keypad.h"

namespace {

using A = CMyAchievement;

const int kInNet = 140000;                  // x of a still ball inside either net
const int kWideX = 138000, kWideZ = 30000;  // a still ball past the goal line, wide of the post

// A goal of the script: in a period, footballer `player` (0 to 10) of `side` puts the ball in the goal
// his side attacks, or with `own` in his own.
struct ScriptedGoal {
    int period, side, player;
    bool own;
};

struct Case {
    const char* name;
    int difficulty;
    int matchType;  // 0 plain, 1 extra time, 2 golden goal
    bool shootOut;  // a draw after the last period goes to the shoot-out
    std::vector<ScriptedGoal> goals;
    std::vector<int> kicks;  // the shoot-out kick by kick, side 0 first: 1 in, 0 missed
    int possession;          // the user's share at full time, percent
    bool recordHeld;         // the save holds a win counter and five won matches without a goal against
    int finalPeriod, goalsFor, goalsAgainst;
    std::vector<int> earned;  // the whole bitmap after the match
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Case kCases[] = {
    {"AGoalAtDifficulty0", 0, 0, false, {{1, 0, 9, false}}, {}, 80, false, 2, 1, 0, {ACHIEVEMENT_FIRST_GOAL}},
    {"HatTrickAtDifficulty2", 2, 0, false, {{1, 0, 9, false}, {1, 0, 9, false}, {2, 0, 9, false}}, {}, 50, false,
     2, 3, 0, {ACHIEVEMENT_FIRST_GOAL, ACHIEVEMENT_HAT_TRICK}},
    {"HatTrickAtDifficulty1", 1, 0, false, {{1, 0, 9, false}, {1, 0, 9, false}, {2, 0, 9, false}}, {}, 50, false,
     2, 3, 0, {ACHIEVEMENT_FIRST_GOAL}},
    {"ThreeGoalsOfTwoPlayers", 2, 0, false, {{1, 0, 9, false}, {1, 0, 10, false}, {2, 0, 9, false}}, {}, 50, false,
     2, 3, 0, {ACHIEVEMENT_FIRST_GOAL}},
    {"WonWithPossession", 2, 0, false, {{2, 0, 9, false}}, {}, 70, false, 2, 1, 0,
     {ACHIEVEMENT_FIRST_GOAL, ACHIEVEMENT_POSSESSION}},
    {"AnOwnGoalEarnsNothing", 2, 0, false, {{1, 0, 4, true}}, {}, 70, false, 2, 0, 1, {}},
    {"WonInExtraTime", 0, 1, false, {{3, 0, 9, false}}, {}, 50, false, 4, 1, 0,
     {ACHIEVEMENT_FIRST_GOAL, ACHIEVEMENT_EXTRA_TIME}},
    {"GoldenGoal", 0, 2, false, {{3, 0, 9, false}}, {}, 50, false, 3, 1, 0,
     {ACHIEVEMENT_FIRST_GOAL, ACHIEVEMENT_EXTRA_TIME}},
    {"ShootOutWonScoringEveryKick", 0, 0, true, {}, {1, 0, 1, 0, 1, 0}, 50, false, 5, 3, 0,
     {ACHIEVEMENT_FIRST_GOAL, ACHIEVEMENT_SHOOT_OUT}},
    {"ShootOutWonAfterAMiss", 0, 0, true, {}, {0, 0, 1, 0, 1, 0, 1}, 50, false, 5, 3, 0, {ACHIEVEMENT_FIRST_GOAL}},
    {"WonWithTheRecordHeld", 0, 0, false, {{1, 0, 9, false}}, {}, 50, true, 2, 1, 0,
     {ACHIEVEMENT_FIRST_GOAL, ACHIEVEMENT_WIN_STREAK, ACHIEVEMENT_FIVE_WINS, ACHIEVEMENT_FIVE_CLEAN_SHEETS}},
};
// clang-format on

uint32_t Bits(const std::vector<int>& achievements) {
    uint32_t bits = 0;
    for (int a : achievements) bits |= 1u << a;
    return bits;
}

// What the script saw when the statistics showed full time.
struct FullTime {
    bool reached = false;
    uint32_t bitmap = 0, newBits = 0;
    int period = 0, goals[2] = {0, 0};
};

// Plays one case from the title to the statistics at full time.
class ScriptedMatch {
public:
    explicit ScriptedMatch(const Case& c) : m_Case(c) {}

    void OnFrame(int frame) {
        m_Tap.OnFrame(frame);
        CGame* g = g_pGameApp;
        CMenuFactory* menus = g ? g->GetMenuFactory() : nullptr;
        if (!menus || m_Result.reached) return;
        if (!m_bStarted) {
            if (g->GetCurrenGameState() == CGameState::GS_MENU && menus->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN)
                Start(g);
            return;
        }
        CGameState* state = g->GetCurrenState();
        if (g->GetCurrenGameState() != CGameState::GS_MATCH || !state) return;
        CAIManager* ai = g->GetAIManager();
        CTeamManager* tm = ai->GetTeamManager();
        if (state->m_nRunState != CGameState::RS_RUNNING) {
            if (menus->m_nCurMenu == CMenuFactory::MENU_STATISTICS && !m_Tap.Busy()) {
                if (tm->CanEndMatch())
                    Finish(g, tm);
                else
                    m_Tap.Tap(CStatisticsMenu::GetNextButton());
            }
            return;
        }
        Direct(frame, g, ai, tm);
    }

    const FullTime& Result() const { return m_Result; }

private:
    void Start(CGame* g) {
        CTournament* store = g->GetTournament();
        store->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
        store->SetSetting(SaveFileLayout::SETTING_DIFFICULTY, m_Case.difficulty);
        A* a = g->m_pAchievement;
        if (m_Case.recordHeld) {
            a->SetValue(A::OFS_WIN_COUNTER, 1);
            a->SetValue(A::OFS_FIVE_COUNT, 5);
            for (int i = 0; i < 5; ++i) a->SetValue16(A::OFS_FIVE_RECORD + 4 * i, 2);
        }
        kvtest::StartQuickMatch(g, kvtest::QuickMatch());
        CAIManager* ai = g->GetAIManager();
        ai->GetDevice()->m_NewMatchInfo.nMatchType = static_cast<uint8_t>(m_Case.matchType);
        ai->GetTeamManager()->m_ShareStatus.bShootOutOption = m_Case.shootOut ? 1 : 0;
        m_bStarted = true;
    }

    void Direct(int frame, CGame* g, CAIManager* ai, CTeamManager* tm) {
        _TeamShareStatus& ss = tm->m_ShareStatus;
        CFootBall* ball = ai->m_pFootBall;
        const int goals = tm->m_Team[0].m_nGoals + tm->m_Team[1].m_nGoals;
        if (goals > m_nGoalsSeen) {
            m_nGoalsSeen = goals;
            if (ss.nPeriod != 5) ++m_nNextGoal;
        }
        // The user's taker waits for his key at every restart: a short-pass tap every fourth frame, a shot
        // at a penalty (his side's shoot-out kicks are his too).
        const int key = ss.nMatchState == MATCH_STATE_PENALTY ? int(CActionPowerGuage::KEY_SHOT) : int(CInput::KEY_1);
        if (ss.nMatchState != MATCH_STATE_PLAY && frame % 4 == 0) g->GetKeypad()->m_nAccumulator |= key;
        // The walk-on, the goal's scenes and the period's end are skipped by taps on the pitch.
        const bool skippable = ss.nMatchState == MATCH_STATE_ENTRANCE || ss.nMatchState == MATCH_STATE_KICKOFF_GOAL ||
                               ss.nMatchState == MATCH_STATE_PERIOD_END;
        if (frame % 8 == 0 && skippable) host::InjectTouch(host::TOUCH_PRESSED, 400, 240, 0);
        if (frame % 8 == 2) host::InjectTouch(host::TOUCH_RELEASED, 400, 240, 0);
        if (ss.nMatchState == MATCH_STATE_PERIOD_END && tm->CanEndMatch()) {
            tm->m_Team[0].m_nPossessionTotal = m_Case.possession * 100;
            tm->m_Team[1].m_nPossessionTotal = (100 - m_Case.possession) * 100;
        }
        if (ss.nMatchState != MATCH_STATE_PLAY) return;
        const int updates = tm->GetMatchStateFrames();
        if (ss.nPeriod == 5) {
            const int k = ss.nShootOutKick;
            if (updates < 3 || updates > 12 || k >= static_cast<int>(m_Case.kicks.size())) return;
            const int direction = tm->m_Team[k % 2].m_nAttackDirection;
            if (m_Case.kicks[k] == 0) {
                ball->PutDownFootball(direction * kWideX, kWideZ);
            } else if (ss.nKickRing[k % 10] != 1) {
                ss.pLastBallOwner = ss.pLastKicker;
                ss.pBallOwner = nullptr;
                ball->PutDownFootball(direction * kInNet, 0);
            }
            return;
        }
        const bool pending =
            m_nNextGoal < static_cast<int>(m_Case.goals.size()) && m_Case.goals[m_nNextGoal].period == ss.nPeriod;
        if (pending && updates >= 10) {
            const ScriptedGoal& s = m_Case.goals[m_nNextGoal];
            CTeam& side = tm->m_Team[s.side];
            CPlayer* scorer = side.GetPlayer(s.player);
            ss.pBallOwner = nullptr;
            ss.pLastBallOwner = ss.pLastKicker = scorer;
            ball->PutDownFootball((s.own ? -1 : 1) * side.m_nAttackDirection * kInNet, 0);
        } else if (!pending && ss.nPeriod >= 1 && ss.nPeriod <= 4) {
            static const int kPeriodEnd[5] = {0, CTeamManager::CLOCK_HALF, CTeamManager::CLOCK_FULL,
                                              CTeamManager::CLOCK_EXTRA_HALF, CTeamManager::CLOCK_EXTRA_FULL};
            const int step = ai->GetDevice()->m_nClockStep;
            const int to = kPeriodEnd[ss.nPeriod] - 40 * step;
            if (!ss.bAddedTimeRunning && ss.nMatchClock < to) ss.nMatchClock = to;
            if (ss.bAddedTimeRunning && ss.nAddedTimeElapsed < ss.nAddedTime - step)
                ss.nAddedTimeElapsed = ss.nAddedTime - step;
        }
    }

    void Finish(CGame* g, CTeamManager* tm) {
        m_Result.reached = true;
        m_Result.bitmap = g->m_pAchievement->GetValue(A::OFS_BITMAP);
        m_Result.newBits = g->m_pAchievement->GetNewAchievementBits();
        m_Result.period = tm->m_ShareStatus.nPeriod;
        for (int side = 0; side < 2; ++side) m_Result.goals[side] = tm->m_Team[side].m_nGoals;
        host::RequestQuit();
    }

    const Case& m_Case;
    kvtest::MenuTap m_Tap;
    bool m_bStarted = false;
    int m_nGoalsSeen = 0, m_nNextGoal = 0;
    FullTime m_Result;
};

class AchievementsOfAMatch : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(AchievementsOfAMatch, EarnedByTheMatchesOwnReports) {
    const Case& c = GetParam();
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    o.frames = 9000;
    ScriptedMatch match(c);
    o.onFrame = [&](int frame) { match.OnFrame(frame); };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    const FullTime& r = match.Result();
    ASSERT_TRUE(r.reached) << "the match never showed full time";
    // The script played as written ...
    EXPECT_EQ(r.period, c.finalPeriod);
    EXPECT_EQ(r.goals[0], c.goalsFor);
    EXPECT_EQ(r.goals[1], c.goalsAgainst);
    // ... and the match earned exactly these, all of them new.
    EXPECT_EQ(r.bitmap, Bits(c.earned));
    EXPECT_EQ(r.newBits, Bits(c.earned));
}

INSTANTIATE_TEST_SUITE_P(Cases, AchievementsOfAMatch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
