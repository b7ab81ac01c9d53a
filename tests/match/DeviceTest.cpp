/*
 * Drives a complete set of match objects from the shared fixture and reads their fields back to
 * check how a match is set up, stepped and replayed. The device turns its match settings into a
 * mode, a clock step and start states when NewMatch runs, so the tests fill in those settings
 * first. The AI manager's Update then moves ball and players by one step. Competition settings
 * come from a tournament store that is never passed in, so a test that needs them creates the
 * store before it starts the match. Random numbers come from the shared std::rand, which is seeded
 * where repeatable results matter.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <sstream>
#include "MatchFixture.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/InputManager.h"
#include "game/ai/PlayerShove.h"
#include "game/ai/VectorHelper.h"

namespace {

// Joins two bytes, low byte first, so the checks do not depend on how the structure declares the
// field.
uint16_t U16(const uint8_t* b, int off) { return static_cast<uint16_t>(b[off] | (b[off + 1] << 8)); }

// Plays a number of updates and returns the ball's position and every player's command and state
// as text, one line per update, so that two runs can be compared as strings.
std::string Trace(unsigned seed, int updates) {
    std::srand(seed);
    kvtest::MatchMachinery m;
    // Building the match may itself use random numbers. The first seed makes that repeatable, and
    // this one starts the updates at the same point however many were used.
    std::srand(seed);
    std::ostringstream out;
    CFootBall& ball = *m.ball();
    for (int u = 0; u < updates; ++u) {
        // A resting ball is sent off again, so there is always movement to compare. The order in
        // which the three rand calls below run is left to the compiler, so traces should only be
        // compared within one build.
        if (!ball.IsBallMoving()) {
            M3DXVector3 v(std::rand() % 3000 - 1500, -(std::rand() % 900), std::rand() % 3000 - 1500);
            ball.StartFreeFlight(FOOTBALL_PASS, ball.m_vPos, v, std::rand() % 20);
        }
        m.ai.Update();
        out << ball.m_vPos.x << ',' << ball.m_vPos.y << ',' << ball.m_vPos.z << ';';
        // The casts print the values as numbers even where a field is a character type.
        for (CTeam& t : m.teams()->m_Team)
            for (CPlayer& p : t.m_Players) out << int(p.m_Status.nCommand) << '/' << int(p.m_Status.nState) << ' ';
        out << '\n';
    }
    return out.str();
}

}  // namespace

TEST(NewMatchInfo, DefaultsAtTheirByteOffsets) {
    kvtest::MatchMachinery m;
    _NewMatchInfo info;
    // Fills the structure with a pattern first, so a field that the initialisation forgets shows
    // up as 0xAB instead of passing as a lucky zero.
    std::memset(&info, 0xAB, sizeof(info));
    m.device()->InitializeNewMatchInfo(&info);
    uint8_t b[620];
    std::memcpy(b, &info, sizeof(b));
    // Only a range is checked, because this value may differ from one initialisation to the next.
    EXPECT_GE(U16(b, 0), 5);
    EXPECT_LE(U16(b, 0), 15);
    EXPECT_EQ(U16(b, 2), 0);
    EXPECT_EQ(b[7], AI_TYPE_NO_TEAM_AI);
    EXPECT_EQ(U16(b, 22), 0xFFFF);
    EXPECT_EQ(U16(b, 24), 0xFFFF);
    EXPECT_EQ(U16(b, 26), 3);
    EXPECT_EQ(U16(b, 28), 0);
    EXPECT_EQ(U16(b, 30), 1);
    // Two tables of 26 two-byte entries, one starting at 38 and the other at 90: 38 + 26 * 2 = 90,
    // and the second ends at 142, where the next field starts.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(b[38 + 2 * i], 2);
        EXPECT_EQ(b[39 + 2 * i], i);
        EXPECT_EQ(b[90 + 2 * i], 2);
        EXPECT_EQ(b[91 + 2 * i], i);
    }
    EXPECT_EQ(U16(b, 142), 0);
    EXPECT_EQ(U16(b, 144), 1);
    EXPECT_EQ(b[146], 2);
    EXPECT_EQ(b[147], 2);
    for (int off : {4, 5, 6, 8, 14, 15, 16, 36, 37, 564, 600, 616, 619}) EXPECT_EQ(b[off], 0) << off;

    // Writing fields lands them where the replay file expects them.
    info.nTeamID[1] = 0x1234;
    info.Discipline[1][25].nYellowCards = 2;
    info.Discipline[1][25].bRedCard = 1;
    info.nInjury[1][25] = 7;
    std::memcpy(b, &info, sizeof(b));
    EXPECT_EQ(U16(b, 30), 0x1234);
    // Each discipline entry takes 8 bytes and the second side's begin at 356, so player 25 is at
    // 556 and his red card 4 bytes further on.
    EXPECT_EQ(b[356 + 25 * 8], 2);
    EXPECT_EQ(b[356 + 25 * 8 + 4], 1);
    // The injury bytes follow at 564, 26 for each side: 564 + 26 + 25 = 615.
    EXPECT_EQ(b[615], 7);
}

TEST(FormationFile, RoundTripThroughTheDevice) {
    kvtest::MatchMachinery m;
    std::vector<uint8_t> bytes = kvtest::TestFormationFile();
    ASSERT_EQ(bytes.size(), static_cast<size_t>(FORM_FILE_SIZE));
    CDevice& d = *m.device();
    ASSERT_TRUE(d.ParseFormationInfo(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(d.m_nFormKeptByte[0], 7);
    EXPECT_EQ(d.m_nFormKeptByte[1], 9);
    const int16_t rows[4] = {-192, -64, 64, 192}, columns[4] = {-288, -96, 96, 288};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.GetRowGridLine(i), rows[i]);
        EXPECT_EQ(d.GetColumnGridLine(i), columns[i]);
    }
    // An index outside the four lines gives 0 and does not read beyond the table.
    EXPECT_EQ(d.GetRowGridLine(4), 0);
    EXPECT_EQ(d.GetColumnGridLine(-1), 0);
    // Compares each stored record with its place in the file byte for byte, so neither the parse
    // nor the structure's layout may add padding or convert a value.
    for (int f = 0; f < FORM_COUNT; ++f)
        EXPECT_EQ(
            std::memcmp(d.GetTeamFormationInfo(f), &bytes[FORM_HEADER_SIZE + f * FORM_RECORD_SIZE], FORM_RECORD_SIZE),
            0)
            << f;
    const _TeamFormationInfo* f0 = d.GetTeamFormationInfo(0);
    // The coordinates stay as the file's text characters: this is the character '4', not the
    // number 4.
    EXPECT_EQ(f0->Entry[0].x, '4');
    EXPECT_EQ(f0->Entry[0].z, '4');
    EXPECT_EQ(f0->Entry[0].back, '2');
    EXPECT_EQ(d.GetTeamFormationInfo(24), nullptr);
    EXPECT_EQ(d.GetTeamFormationInfo(-1), nullptr);
}

TEST(FormationFile, ShortOrMissingFileIsRefused) {
    kvtest::MatchMachinery m;
    std::vector<uint8_t> bytes = kvtest::TestFormationFile();
    CDevice& d = *m.device();
    // A single missing byte is enough for the whole file to be refused.
    EXPECT_FALSE(d.ParseFormationInfo(bytes.data(), FORM_FILE_SIZE - 1));
    EXPECT_FALSE(d.m_bFormationLoaded);
    // Nothing of the short file is kept.
    EXPECT_EQ(d.GetRowGridLine(0), 0);
    // The record can still be asked for after a refusal; it is simply all zero at this entry.
    EXPECT_EQ(d.GetTeamFormationInfo(0)->Entry[1].x, 0);
    EXPECT_FALSE(d.ParseFormationInfo(nullptr, 0));
}

// Both sides share one set of formation data, laid out for a side attacking towards +x. The side
// attacking towards -x turns positions half a circle round the centre before it reads them, and
// turns the result back.
TEST(FormationFile, SideAttackingMinusXReadsEverythingMirrored) {
    kvtest::MatchMachinery m;
    CTeam& home = m.teams()->m_Team[0];
    CTeam& away = m.teams()->m_Team[1];
    ASSERT_EQ(home.m_nAttackDirection, 1);
    ASSERT_EQ(away.m_nAttackDirection, -1);
    // Base spots: the away side stands mirrored.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(away.GetPlayer(i)->m_Status.vPos, -home.GetPlayer(i)->m_Status.vPos) << i;
        EXPECT_EQ(away.GetPlayer(i)->m_Status.nFacing, 0xC000);
    }
    struct Case {
        int x, z;
    } balls[] = {{100000, 40000}, {-60000, -3000}, {0, 0}, {30000, -70000}};
    for (const Case& c : balls) {
        // Negating x and z is that half turn. A ball at 100000, 40000 must mean to the away side
        // what one at -100000, -40000 means to the home side.
        M3DXVector3 ball(c.x, 0, c.z), mirrored(-c.x, 0, -c.z);
        EXPECT_EQ(away.GetZoneOfPosition(ball), home.GetZoneOfPosition(mirrored)) << c.x << "," << c.z;
        for (int p = 1; p <= 10; ++p) {
            M3DXVector3 a, h;
            ASSERT_TRUE(away.GetZoneSpot(p, ball, &a));
            ASSERT_TRUE(home.GetZoneSpot(p, mirrored, &h));
            // The away player's spot must also be the exact opposite of the home player's, so the
            // result is turned back as well as the input.
            EXPECT_EQ(a, -h) << p;
        }
    }
    // A ball far up +x lies in the home side's last column and in the away side's first.
    EXPECT_EQ(home.GetZoneOfPosition(M3DXVector3(120000, 0, 0)) % 5, 4);
    EXPECT_EQ(away.GetZoneOfPosition(M3DXVector3(120000, 0, 0)) % 5, 0);
    // A defending side reads the second set of zones.
    home.m_nAttackFlag = -1;
    // Each set has 5 * 5 = 25 zones; the defending set therefore runs from 25 to 49, which is also
    // why the later check asks for less than 50.
    EXPECT_GE(home.GetZoneOfPosition(M3DXVector3()), 25);
    // Extreme coordinates from outside data turn without overflowing; the most negative stays itself.
    struct Turn {
        // INT32_MIN has no positive counterpart in 32 bits and plain negation would overflow, so
        // it must come back unchanged. INT32_MAX does have one. The height, 7 in each case, takes
        // no part in the turn.
        int in, out;
    } turns[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, -INT32_MAX}, {-135168, 135168}};
    for (const Turn& t : turns) {
        EXPECT_EQ(away.ToOwnFrame(M3DXVector3(t.in, 7, t.in)), M3DXVector3(t.out, 7, t.out)) << t.in;
        EXPECT_EQ(home.ToOwnFrame(M3DXVector3(t.in, 7, t.in)), M3DXVector3(t.in, 7, t.in)) << t.in;
        // Even a position far off the pitch has to give a zone inside the tables.
        EXPECT_LT(away.GetZoneOfPosition(M3DXVector3(t.in, 0, t.in)), 50);
    }
}

TEST(FormationFile, FormationIndexFromOutsideDataIsChecked) {
    kvtest::MatchMachinery m;
    CTeam& home = m.teams()->m_Team[0];
    // An unknown formation number falls back to formation 0, so a damaged team record still gives
    // a playable side.
    home.LoadFormationInfo(5000);
    EXPECT_EQ(home.m_nFormation, 0);
    home.LoadFormationInfo(-3);
    EXPECT_EQ(home.m_nFormation, 0);
    M3DXVector3 out;
    // Zone spots exist for players 1 to 10 only. Slot 0 has none, and 11 is past the end of the
    // side.
    EXPECT_FALSE(home.GetZoneSpot(11, M3DXVector3(), &out));
    EXPECT_FALSE(home.GetZoneSpot(0, M3DXVector3(), &out));
}

// The build is spread over calls so that a caller can do other work between them. Nine calls
// report unfinished work, the tenth returns 0, and only then is the initialised mark set; calling
// again afterwards still returns 0.
TEST(AIManager, StagedBuildTakesTenCalls) {
    CAIManager ai;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ai.InitializeAIManagerByStep(nullptr), CAIManager::NOT_FINISHED) << i;
    EXPECT_EQ(ai.m_bInitialized, 0);
    EXPECT_EQ(ai.InitializeAIManagerByStep(nullptr), 0);
    EXPECT_EQ(ai.m_bInitialized, 1);
    EXPECT_EQ(ai.InitializeAIManagerByStep(nullptr), 0);
    // Every object reaches every other through its nine pointers.
    CAIBase* objects[] = {ai.m_pDevice,      ai.m_pInputManager,     ai.m_pVectorHelper, ai.m_pFootBall,
                          ai.m_pTeamManager, ai.m_pAnimationManager, ai.m_pPlayerShove};
    for (CAIBase* o : objects) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->m_pDevice, ai.m_pDevice);
        EXPECT_EQ(o->m_pFootBall, ai.m_pFootBall);
        EXPECT_EQ(o->m_pTeamManager, ai.m_pTeamManager);
        EXPECT_EQ(o->m_pAIManager, &ai);
    }
    // A player's own and opposing team pointers depend on his side: for side 1 the opponent is
    // side 0.
    CPlayer* p = ai.m_pTeamManager->m_Team[1].GetPlayer(4);
    EXPECT_EQ(p->m_pShareStatus->pFootBall, ai.m_pFootBall);
    EXPECT_EQ(p->m_pMyTeam, &ai.m_pTeamManager->m_Team[1]);
    EXPECT_EQ(p->m_pOpTeam, &ai.m_pTeamManager->m_Team[0]);
    ai.ReleaseAIManager();
    // Release also clears the pointers, so a later check for null can tell that the objects are
    // gone.
    EXPECT_EQ(ai.m_pDevice, nullptr);
    EXPECT_EQ(ai.m_pFootBall, nullptr);
}

// Speed is the number of updates per frame. It applies only while the match is watched, so the
// mode is set before any ratio is tried.
TEST(AIManager, ComputerMatchSpeed) {
    kvtest::MatchMachinery m;
    CAIManager& ai = m.ai;
    m.device()->m_NewMatchInfo.nCareerHeroMode = CAREER_HERO_WATCHES;
    // 3 is not an accepted speed, and the ratio reads as 1; 4 is accepted.
    ai.SetCvCUpdateRatio(3);
    EXPECT_EQ(ai.GetCvCUpdateRatio(), 1);
    ai.SetCvCUpdateRatio(4);
    EXPECT_EQ(ai.GetCvCUpdateRatio(), 4);
    // Each increase doubles the ratio up to a ceiling of 8: the first call goes from 4 to 8 and
    // the other four change nothing. A decrease halves it.
    for (int i = 0; i < 5; ++i) ai.IncreaseCvCUpdateRatio();
    EXPECT_EQ(ai.GetCvCUpdateRatio(), 8);
    ai.DecreaseCvCUpdateRatio();
    EXPECT_EQ(ai.GetCvCUpdateRatio(), 4);
    // Any match with a human player runs one update per frame.
    m.device()->m_NewMatchInfo.nCareerHeroMode = CAREER_HERO_NONE;
    EXPECT_EQ(ai.GetCvCUpdateRatio(), 1);
    m.device()->m_NewMatchInfo.nCareerHeroMode = CAREER_HERO_WATCHES;
    // Still 1 after switching back to watching: the reading taken during the human mode reset the
    // stored ratio, it did not just hide it. The getter therefore changes state.
    EXPECT_EQ(ai.GetCvCUpdateRatio(), 1);
}

TEST(AIManager, PausedMatchDoesNotMove) {
    kvtest::MatchMachinery m;
    m.ai.SetPaused(1, 1);
    // The update counter stands for the whole match here: it stays put while paused and goes up by
    // exactly one for a single update afterwards.
    int before = m.teams()->m_ShareStatus.nUpdateCounter;
    m.ai.Update();
    EXPECT_EQ(m.teams()->m_ShareStatus.nUpdateCounter, before);
    m.ai.SetPaused(0, 0);
    m.ai.Update();
    EXPECT_EQ(m.teams()->m_ShareStatus.nUpdateCounter, before + 1);
}

// The type asked for and the AI type that results can differ: both kinds of lesson run as
// training. Each case gets its own match objects, so nothing carries over from the one before.
TEST(Device, NewMatchStartStates) {
    struct Case {
        int type;
        int aiType;
        int matchState;
    } cases[] = {
        {AI_TYPE_NORMAL, AI_TYPE_NORMAL, MATCH_STATE_ENTRANCE},
        {AI_TYPE_NO_TEAM_AI, AI_TYPE_NO_TEAM_AI, MATCH_STATE_PLAY},
        {AI_TYPE_BASIC_LESSONS, AI_TYPE_TRAINING, MATCH_STATE_ENTRANCE},
        {AI_TYPE_TOUCHPAD_LESSONS, AI_TYPE_TRAINING, MATCH_STATE_PLAY},
    };
    for (const Case& c : cases) {
        kvtest::MatchMachinery m;
        // 33 is only a marker. The touchpad lessons must leave the training state as they find it,
        // and the check below looks for this number.
        m.device()->m_nTrainingState = 33;
        m.device()->NewMatch(c.type, 0);
        EXPECT_EQ(m.device()->GetAIType(), c.aiType) << c.type;
        EXPECT_EQ(m.teams()->GetMatchState(), c.matchState) << c.type;
        EXPECT_EQ(m.teams()->m_ShareStatus.nPeriod, 1);
        if (c.type == AI_TYPE_TOUCHPAD_LESSONS) {
            EXPECT_EQ(m.device()->m_nTrainingState, 33);
        }
        EXPECT_EQ(m.ball()->m_vPos, M3DXVector3());
    }
}

TEST(Device, ClockStepFromTimeType) {
    // The clock step for each time type, 0 to 6; types 3, 5 and 6 share the step of 30.
    const int steps[] = {120, 60, 40, 30, 300, 30, 30};
    for (int t = 0; t < 7; ++t) {
        kvtest::MatchMachinery m;
        // Has to be set before NewMatch, which is where the clock step is worked out.
        m.device()->m_NewMatchInfo.nTimeType = static_cast<uint8_t>(t);
        m.device()->NewMatch(AI_TYPE_NORMAL, 0);
        EXPECT_EQ(m.device()->m_nClockStep, steps[t]) << t;
    }
}

TEST(Device, TrainingStateMachine) {
    kvtest::MatchMachinery m;
    CDevice& d = *m.device();
    d.SetTrainingState(5);
    // A question about a state other than the current one is answered with 0.
    EXPECT_EQ(d.WaitTrainingStateComplete(4), 0);
    EXPECT_EQ(d.WaitTrainingStateComplete(5), 1);
    // With a count of 2, one round of waiting is not enough. The second round completes the state,
    // and after that waiting on it returns 0.
    EXPECT_EQ(d.IsWaitingStateComplete(5, 2), 0);
    EXPECT_EQ(d.WaitTrainingStateComplete(5), 1);
    EXPECT_EQ(d.IsWaitingStateComplete(5, 2), 1);
    EXPECT_EQ(d.m_bTrainingComplete, 1u);
    EXPECT_EQ(d.WaitTrainingStateComplete(5), 0);

    d.SetTrainingState(6);
    // With a count of 2 the first two calls return 0 and the third returns 1. The fourth returns 0
    // again, so completion is reported once and a caller that ignores it will not see it again.
    EXPECT_EQ(d.IsTrainingStateComplete(6, 2), 0);
    EXPECT_EQ(d.IsTrainingStateComplete(6, 2), 0);
    EXPECT_EQ(d.IsTrainingStateComplete(6, 2), 1);
    EXPECT_EQ(d.IsTrainingStateComplete(6, 2), 0);

    d.SetNextTrainingState(9);
    // Switching moves the stored next state into place and clears it, so the same change is not
    // made twice.
    d.SwitchNextTrainingState();
    EXPECT_EQ(d.m_nTrainingState, 9);
    EXPECT_EQ(d.m_nNextTrainingState, 0);
    // Returns the AI type to run and picks the first training state as it goes: 11 for the
    // advanced lessons, 1 for a normal match, whose type is returned as it is.
    EXPECT_EQ(d.InitTrainingState(AI_TYPE_ADVANCED_LESSONS), AI_TYPE_TRAINING);
    EXPECT_EQ(d.m_nTrainingState, 11);
    EXPECT_EQ(d.InitTrainingState(AI_TYPE_NORMAL), AI_TYPE_NORMAL);
    EXPECT_EQ(d.m_nTrainingState, 1);
}

TEST(PositionFlags, FromFormationSpots) {
    kvtest::MatchMachinery m;
    const _TeamFormationInfo* f = m.device()->GetTeamFormationInfo(0);
    int detail[11], base[11];
    CTeamManager::GetPlyDetailPosFlagFromTeamFormation(detail, f);
    // Detail flags hold one bit per position, chosen from where the player stands in the
    // formation: slot 1 at x -11, z -7 gets 4, while slot 4 on the opposite flank gets 2.
    EXPECT_EQ(detail[0], 1);
    EXPECT_EQ(detail[1], 4);   // x -11, z -7
    EXPECT_EQ(detail[2], 8);   // x -12, z -2
    EXPECT_EQ(detail[4], 2);   // x -11, z 7
    EXPECT_EQ(detail[5], 32);  // x -5, z -7
    EXPECT_EQ(detail[6], 64);
    EXPECT_EQ(detail[9], 512);  // x -1, z -2
    CTeamManager::GetPlyBasePosFlagFromTeamFormation(base, f);
    // Base flags are whole groups of bits and do not simply widen the detail flag. Slot 9 has
    // detail 512, which lies inside 0x3C0, yet its base here is 0x3C00.
    const int want[11] = {1, 0x403E, 0x403E, 0x403E, 0x403E, 0x3C0, 0x3C0, 0x3C0, 0x3C0, 0x3C00, 0x3C00};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(base[i], want[i]) << i;

    // Starting from detail bits, each one brings in its whole group: 64 lies in 0x3C0 and 4096 in
    // 0x3C00, and the two groups are joined.
    EXPECT_EQ(CTeamManager::GetBasePosFlagFromDetailPos(64 | 4096), 0x3C0 | 0x3C00);
    // When several bits are set, one decides the text: 1 and 8 together give 4, while 8 alone
    // gives 10. The second argument selects the set of texts, and in set 0 flag 8 has none, hence
    // the -1.
    EXPECT_EQ(CTeamManager::GetPosTextIndex(1 | 8, 1), 4);
    EXPECT_EQ(CTeamManager::GetPosTextIndex(8, 1), 10);
    EXPECT_EQ(CTeamManager::GetPosTextIndex(4, 0), 6);
    EXPECT_EQ(CTeamManager::GetPosTextIndex(8, 0), -1);
    int numbers[15];
    // Counts the set bits and writes each as its own flag, here with the highest last. A null
    // array is allowed when only the count is wanted.
    EXPECT_EQ(CTeamManager::GetPosNumberFromDetailPos(2 | 64 | 0x4000, numbers), 3);
    EXPECT_EQ(numbers[2], 0x4000);
    EXPECT_EQ(CTeamManager::GetPosNumberFromDetailPos(2 | 64, nullptr), 2);
    // Which positions can stand in for each other is not a matter of sharing a group: 0x04 and
    // 0x10 both lie in 0x403E and are refused, while 0x800 and 0x100 lie in different groups and
    // are accepted.
    EXPECT_EQ(CTeamManager::CheckPlyPositionRole(0x04, 0x20), 1);
    EXPECT_EQ(CTeamManager::CheckPlyPositionRole(0x04, 0x10), 0);
    EXPECT_EQ(CTeamManager::CheckPlyPositionRole(0x800, 0x100), 1);
}

TEST(MatchUpdate, SameSeedGivesTheSameTrace) {
    // The third run has another seed and must differ. Without it, a trace that never changed at
    // all would pass the comparison of the first two.
    std::string a = Trace(7, 300), b = Trace(7, 300), c = Trace(8, 300);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Device, FirstMatchOfANewPlayerIsTheTutorial) {
    // The store is not handed to the device, yet NewMatch follows its settings, so it must exist,
    // and be set, before the match starts.
    CTournament store;
    store.m_Settings[SaveFileLayout::SETTING_TUTORIAL] = 1;  // lessons pending
    {
        kvtest::MatchMachinery m;
        m.device()->NewMatch(AI_TYPE_NORMAL, 0);
        // A normal match was asked for, but the pending lessons turn it into training, starting at
        // state 2 with the tutorial mark set.
        EXPECT_EQ(m.device()->m_NewMatchInfo.bTutorial, 1);
        EXPECT_EQ(m.device()->GetAIType(), AI_TYPE_TRAINING);
        EXPECT_EQ(m.device()->m_nTrainingState, 2);
        EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_ENTRANCE);
        // The same store still has lessons pending, but this match type does not trigger them, and
        // the mark left by the previous match is cleared.
        m.device()->NewMatch(AI_TYPE_NO_TEAM_AI, 0);
        EXPECT_EQ(m.device()->m_NewMatchInfo.bTutorial, 0);
    }
    store.m_Settings[SaveFileLayout::SETTING_TUTORIAL] = 0;
    kvtest::MatchMachinery m;
    m.device()->NewMatch(AI_TYPE_NORMAL, 0);
    EXPECT_EQ(m.device()->m_NewMatchInfo.bTutorial, 0);
    EXPECT_EQ(m.device()->GetAIType(), AI_TYPE_NORMAL);
}

TEST(Device, ASinglePlayerCareerPlaysItsHeroWhenHisSideSelectsHim) {
    // The using line makes an inherited member reachable, so the test can confirm which team the
    // career chose.
    struct Career : CBecomeLegend {
        using CComposeMatchRuler::m_nMyTeam;
    };
    CTournament store;
    store.EnterTournament(CL_BECOME_LEGEND);
    Career* career = new Career();
    // Puts the test's own career object in the store, where the device looks for the rules of the
    // current competition.
    store.m_pRuler = career;
    career->RegistPlayerNation(5);
    career->InitTeams(75, CL_BECOME_LEGEND);
    ASSERT_EQ(career->m_nMyTeam, 75);
    CBecomeLegendPlayer& hero = career->GetHero();
    kvtest::MatchMachinery m;
    _NewMatchInfo& info = m.device()->m_NewMatchInfo;
    info.nTeamID[0] = 80;
    // The hero's club, 75, is put on the second side, so the device has to look for it on both.
    info.nTeamID[1] = 75;
    // In his club's first eleven: he plays, and the match counts for him.
    hero.m_nClubSlot = 9;
    hero.m_bClubStarterDisplaced = 1;
    m.device()->NewMatch(AI_TYPE_NORMAL, 0);
    EXPECT_EQ(info.nCareerHeroMode, CAREER_HERO_PLAYS);
    // The hero's slot is where he stands in the squad and the current slot is where he is on the
    // pitch. They agree while he plays.
    EXPECT_EQ(info.nHeroSlot, 9);
    EXPECT_EQ(info.nHeroCurrentSlot, 9);
    EXPECT_EQ(career->MatchTimeCount(), 1);
    EXPECT_EQ(career->GetYearHeroRecrodsClub(0)->Get(BaLHeroStatistic::MATCHES), 1);
    // Both teams are clubs, so the match goes into his club record and leaves the national one at
    // zero.
    EXPECT_EQ(career->GetYearHeroRecrodsNational(0)->Get(BaLHeroStatistic::MATCHES), 0);
    // On the bench: a computer match.
    hero.m_nClubSlot = 21;
    hero.m_bClubStarterDisplaced = 0;
    m.device()->NewMatch(AI_TYPE_NORMAL, 0);
    EXPECT_EQ(info.nCareerHeroMode, CAREER_HERO_WATCHES);
    EXPECT_EQ(info.nHeroSlot, 21);
    // 0xFFFF means that he is not on the pitch, although his squad slot 21 is still reported. The
    // match count stays at 1 because a watched match is not added.
    EXPECT_EQ(info.nHeroCurrentSlot, 0xFFFF);
    EXPECT_EQ(career->MatchTimeCount(), 1);
    // Any other competition has no career player.
    store.EnterTournament(CL_LEAGUE_ENGLAND);
    m.device()->NewMatch(AI_TYPE_NORMAL, 0);
    EXPECT_EQ(info.nCareerHeroMode, CAREER_HERO_NONE);
}

TEST(Device, LessonsAdvanceOnPassesAndShots) {
    kvtest::MatchMachinery m(AI_TYPE_ADVANCED_LESSONS);
    CDevice& d = *m.device();
    ASSERT_EQ(d.GetAIType(), AI_TYPE_TRAINING);
    // The match starts in its entrance state, so it is moved into play before the lessons are
    // tried.
    m.teams()->SetMatchState(MATCH_STATE_PLAY, nullptr, 0, 0);
    _TeamShareStatus& ss = m.teams()->m_ShareStatus;

    // A pass made and received from a team-mate moves a waiting lesson on; one from an opponent does not.
    d.SetTrainingState(5);
    d.IsTrainingStateComplete(5, 0);  // the pass was played
    // Player 4 of the other side is named as the last kicker, so when player 6 receives the ball
    // it does not count as a completed pass.
    ss.pLastKicker = m.player(1, 4);
    m.player(0, 6)->GetBall();
    EXPECT_EQ(d.m_nTrainingState, 5);
    d.IsTrainingStateComplete(5, 0);
    ss.pLastKicker = m.player(0, 6);
    // Player 6 still holds the ball from the first attempt. Clearing the owner makes the next
    // GetBall a fresh reception.
    ss.pBallOwner = nullptr;
    m.player(0, 7)->GetBall();
    EXPECT_EQ(d.m_nTrainingState, 6);

    // A shot of the user's side past its sixth sample.
    d.SetTrainingState(9);
    // The shot is credited to the side of the last owner, so this has to be a player of side 0 for
    // the lesson to notice it.
    ss.pLastBallOwner = m.player(0, 7);
    CFootBall& ball = *m.ball();
    ball.StartFreeFlight(FOOTBALL_SHOOT, M3DXVector3(), M3DXVector3(3000, -2000, 0), 0);
    // Stops as soon as the lesson moves on. The limit of 30 keeps a shot that is never recognised
    // from looping for ever; the check after the loop then fails.
    for (int u = 0; u < 30 && d.m_nTrainingState == 9; ++u) {
        // The sample number is taken before the update, since that is the sample the ball was on
        // when the lesson reacted.
        int before = ball.m_nCurFrame;
        ball.UpdateBallInfo();
        if (d.m_nTrainingState == 10) {
            EXPECT_GT(before, 6);
        }
    }
    EXPECT_EQ(d.m_nTrainingState, 10);
}

TEST(Device, AWatchedMatchHasNoHumanPlayerAndMaySpeedUp) {
    CTournament store;
    store.m_Settings[SaveFileLayout::SETTING_TUTORIAL] = 1;  // lessons pending: a played match would be them
    kvtest::MatchMachinery m;
    _NewMatchInfo& info = m.device()->m_NewMatchInfo;
    // Read when the match is set up, so it must come before NewMatch. Lessons are left pending on
    // purpose: a match without a human player must not turn into the tutorial.
    m.device()->SetWatchMatch(true);
    m.device()->NewMatch(AI_TYPE_NORMAL, 0);
    EXPECT_EQ(info.nCareerHeroMode, CAREER_HERO_WATCHES);
    EXPECT_EQ(info.nHeroCurrentSlot, 0xFFFF);
    EXPECT_EQ(info.bTutorial, 0);
    EXPECT_EQ(m.device()->GetAIType(), AI_TYPE_NORMAL);
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_ENTRANCE);
    // No player on either side may have an input attached, or button presses would still steer
    // someone.
    for (const CTeam& team : m.teams()->m_Team)
        for (const CPlayer& p : team.m_Players) EXPECT_EQ(p.m_pInput, nullptr);
    m.ai.SetCvCUpdateRatio(8);
    EXPECT_EQ(m.ai.GetCvCUpdateRatio(), 8);
    // A new match starts at one update a frame; without the setting the user plays again.
    m.device()->NewMatch(AI_TYPE_NORMAL, 0);
    // The match is watched again, so the ratio could have stayed at 8. That it reads 1 shows that
    // NewMatch itself resets it.
    EXPECT_EQ(m.ai.GetCvCUpdateRatio(), 1);
    m.device()->SetWatchMatch(false);
    store.m_Settings[SaveFileLayout::SETTING_TUTORIAL] = 0;
    m.device()->NewMatch(AI_TYPE_NORMAL, 0);
    EXPECT_EQ(info.nCareerHeroMode, CAREER_HERO_NONE);
    EXPECT_EQ(m.ai.GetCvCUpdateRatio(), 1);
}

TEST(AIManager, ARunnerThatDoesNotDrawMovesReplaysOnAsTheRenderDoes) {
    kvtest::MatchMachinery m;
    _TeamShareStatus& ss = m.teams()->m_ShareStatus;
    // A skippable replay ends when its ring runs out, with the comment that play goes on.
    m.ai.StartReplay(1);
    // A single step is enough to reach the end of the ring here.
    m.ai.ForwardReplay();
    EXPECT_FALSE(m.ai.IsReplaying());
    EXPECT_EQ(ss.nCommentNo, 27);
    // The half-time highlights are the match state's to move on and end.
    ss.nCommentNo = -1;
    m.ai.StartReplay(0);
    m.ai.ForwardReplay();
    m.ai.ForwardReplay();
    EXPECT_TRUE(m.ai.IsReplaying());
    // Only the frame number moves in this kind of replay, by one per call, and stepping never ends
    // it; EndReplay has to be called.
    EXPECT_EQ(m.ai.m_nReplayFrame, 2);
    EXPECT_EQ(ss.nCommentNo, -1);
    m.ai.EndReplay();
    m.ai.ForwardReplay();
    EXPECT_EQ(m.ai.m_nReplayFrame, 2) << "no replay, nothing to move on";
}
