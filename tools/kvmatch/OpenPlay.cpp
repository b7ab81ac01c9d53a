// kvmatch --open-play: both sides played by the computer from a kick-off, the restarts taken by the
// set-piece stand-ins. Prints what happened as it happens (kicks, receptions, tackles, fouls, shots,
// goals, match states) and at the end the match statistics and the counts of that trace. With --check
// it also tests the invariants of open football after every update and stops at the first broken one.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "MatchWatch.h"
#include "Runner.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIPool.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/PlayerCommand.h"
#include "game/ai/PlayerState.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_GetBall.h"

namespace kvmatch {

namespace {

// The boards: nobody on the pitch is ever beyond them (a run may carry a player a little past the
// bounds the running-on states hold players in, but never past the boards the ball rebounds from).
constexpr int kLimitX = 145920, kLimitZ = 96768;
// The taker of a restart stands this far behind the ball.
constexpr int kTakerBehind = 1000;
// A ball in play that nobody goes for this many updates is lost to the game.
constexpr int kLooseBallUpdates = 40;
// Nobody holds one state and behaviour this long (about 66 s at 66 ms) while the ball is in play.
constexpr int kSameStateUpdates = 1000;
// No restart or scene holds play up this long: the longest, a goal's two scenes and its kick-off, take
// a few hundred updates.
constexpr int kStoppageUpdates = 1000;

bool OnPitch(const CPlayer& p) { return p.m_nControl != PLAYER_CONTROL_OFF; }

// A player who is after the ball: running for it, tackling it away, saving it, or striking it.
bool GoesForBall(const CPlayer& p) {
    switch (p.m_Status.nCommand) {
        case PLAYER_COMMAND_GETBALL:
        case PLAYER_COMMAND_GK_RUSHOUT:
        case PLAYER_COMMAND_TACKLE:
        case PLAYER_COMMAND_SLIDETACKLE: return true;
        default: break;
    }
    switch (p.m_Status.nState) {
        case PLAYER_STATE_TRAP:
        case PLAYER_STATE_SHORTPASS:
        case PLAYER_STATE_LONGPASS:
        case PLAYER_STATE_SHOOT:
        case PLAYER_STATE_GK_SAVE: return true;
        default: return false;
    }
}

struct PlayerWatch {
    int state = -1, behavior = -1;
    int same = 0;     // updates in play with this state and behaviour
    int feetLag = 0;  // updates he has had the ball at his feet while another player owns it
};

class OpenPlay : public FrameRunner {
public:
    OpenPlay(CGame& game, CAIManager& ai, const FrameClock& clock, bool check, int difficulty)
        : FrameRunner(game, ai, clock, true),
          m_Tm(*ai.GetTeamManager()),
          m_Watch(ai, true),
          m_bCheck(check),
          m_nDifficulty(difficulty) {}

    // Runs at most updates match updates; 0, or 1 when an invariant broke (check only).
    int Run(int aiType, int updates) {
        Play(aiType, updates);
        if (m_bBroken) return 1;
        // That both sides shoot, score and complete passes is a property of a batch of runs (the script
        // checks it): a run of a few thousand updates may well see one side never shoot.
        PrintStatistics(Updates());
        return 0;
    }

private:
    void OnMatchStarted() override {
        CDevice* device = m_Ai.GetDevice();
        device->m_NewMatchInfo.nDifficulty = static_cast<uint8_t>(m_nDifficulty);
        std::printf("open play difficulty %d ai-type %d\n", device->m_NewMatchInfo.nDifficulty, device->GetAIType());
        // Straight to the kick-off from the formation's spots: the entrance scene has nothing to show here.
        for (CTeam& team : m_Tm.m_Team) team.LoadFormationInfo(team.m_nFormation);
        m_Tm.SetMatchState(MATCH_STATE_KICKOFF, &m_Tm.m_Team[0], 0, 0);
        m_Watch.Remember();
    }
    void AfterUpdate() override {
        m_nUpdate = Updates() - 1;
        m_Watch.Observe(m_nUpdate);
        if (m_Watch.PreviousState() != MATCH_STATE_PLAY && m_Tm.m_ShareStatus.nMatchState == MATCH_STATE_PLAY)
            PlaceTaker();
        if (m_bCheck && !Check()) m_bBroken = true;
        m_Watch.Remember();
    }
    bool Stopped() const override { return m_bBroken; }

    CPlayer* Owner() const { return m_Tm.m_ShareStatus.pBallOwner; }
    static std::string Who(const CPlayer* p) { return MatchWatch::Who(p); }
    void Event(const std::string& what) { m_Watch.Event(what); }

    // Play resumed from a restart. Nobody lays the restarts out yet: the taker the stand-in named stands
    // wherever he was, and a ball left on a line would lie there for good. So he steps up to it, just
    // behind it as his side looks and facing its way, and plays it as the first one to get there.
    void PlaceTaker() {
        const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
        CPlayer* p = ss.pLastKicker;
        const CFootBall& ball = *m_Ai.m_pFootBall;
        if (!p || !p->m_pMyTeam || ball.IsBallMoving() || ss.pBallOwner) return;
        CTeam& team = *p->m_pMyTeam;
        _PlayerStatus& st = p->m_Status;
        st.vPos = st.vPrevPos = M3DXVector3(ball.m_vPos.x - team.ConvertPos(kTakerBehind), 0, ball.m_vPos.z);
        st.vVelocity = M3DXVector3();
        st.nSpeed = st.nTargetSpeed = 0;
        st.nDirection = static_cast<int16_t>(team.ConvertDir(4));
        st.nFacing = static_cast<uint16_t>(st.nDirection << 12);
        p->CancelCurrentCommand();
        p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
        Event("restart " + Who(p));
    }

    // ---- invariants ----

    // Names the broken invariant, then shows the match as it stands: the ball and everybody on the pitch.
    int Broken(const std::string& name, const std::string& detail) {
        std::printf("check failed at update %d: %s: %s\n", m_nUpdate, name.c_str(), detail.c_str());
        m_Watch.PrintMatch();
        return 1;
    }

    bool Check() {
        _TeamShareStatus& ss = m_Tm.m_ShareStatus;
        CFootBall& ball = *m_Ai.m_pFootBall;
        // One ball owner at most: the team's owner, the ball's holder and whoever has it at his feet.
        const CPlayer* holder = Owner();
        const CPlayer* captured = ball.GetCapture() ? ball.m_pCapturePlayer : nullptr;
        if (captured && holder && captured != holder)
            return !Broken("one ball owner", "owner " + Who(holder) + ", ball held by " + Who(captured));
        if (!holder) holder = captured;
        bool inPlay = ss.nMatchState == MATCH_STATE_PLAY;
        bool chased = false;
        for (CTeam& team : m_Tm.m_Team)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
                CPlayer& p = team.m_Players[i];
                PlayerWatch& w = m_Players[team.m_nTeamIndex][i];
                if (!OnPitch(p)) {
                    w = PlayerWatch();
                    continue;
                }
                const _PlayerStatus& st = p.m_Status;
                // A player who lost the ball learns it at his own next update: the winner may move after him
                // in the update's order, so the flag of the loser may stand for one update.
                int& lag = w.feetLag;
                lag = st.bBallAtFeet && holder && holder != &p ? lag + 1 : 0;
                if (lag > 1)
                    return !Broken("one ball owner", Who(&p) + " has the ball at his feet, owner " + Who(holder));
                if (std::abs(st.vPos.x) > kLimitX || std::abs(st.vPos.z) > kLimitZ)
                    return !Broken("players within the pitch",
                                   Who(&p) + " at " + std::to_string(st.vPos.x) + "," + std::to_string(st.vPos.z));
                if (GoesForBall(p)) chased = true;
                // A keeper on guard while the ball is in the other half has nothing to do but stand.
                bool idleKeeper =
                    p.IsGK() && st.nState == PLAYER_STATE_GK_GUARDMOVE && team.ConvertPos(ball.m_vPos.x) > 0;
                if (!inPlay || idleKeeper || st.nState != w.state || st.nBehavior != w.behavior) {
                    w.state = st.nState, w.behavior = st.nBehavior, w.same = 0;
                } else if (++w.same > kSameStateUpdates) {
                    return !Broken("no player stuck", Who(&p) + " in state " + std::to_string(st.nState) +
                                                          " behaviour " + std::to_string(st.nBehavior) + " for " +
                                                          std::to_string(w.same) + " updates");
                }
            }
        // A loose ball in play is chased within a few updates; one beyond the referee's lines is on its
        // way out, or back off a board or the goal, and nobody need run after it.
        bool onPitch = !CPlayerCmd_GetBall::IsPointOutOfBound(ball.m_vPos, nullptr);
        m_nLoose = inPlay && onPitch && !holder && !chased ? m_nLoose + 1 : 0;
        if (m_nLoose > kLooseBallUpdates)
            return !Broken("a loose ball is chased",
                           "nobody has gone for the ball at " + std::to_string(ball.m_vPos.x) + "," +
                               std::to_string(ball.m_vPos.z) + " for " + std::to_string(m_nLoose) + " updates");
        m_nStopped = !inPlay && ss.nMatchState < MATCH_STATE_PERIOD_OVER && ss.nMatchState == m_nStoppedState
                         ? m_nStopped + 1
                         : 0;
        m_nStoppedState = ss.nMatchState;
        if (m_nStopped > kStoppageUpdates)
            return !Broken("play resumes", "match state " + std::to_string(ss.nMatchState) + " placement " +
                                               std::to_string(ss.nPlacementState) + " for " +
                                               std::to_string(m_nStopped) + " updates");
        return true;
    }

    // ---- the end ----

    void PrintStatistics(int updates) {
        const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
        const CTeam& home = m_Tm.m_Team[0];
        const CTeam& away = m_Tm.m_Team[1];
        std::printf("statistics updates %d clock %d minute %d period %d score %d-%d\n", updates, ss.nMatchClock,
                    ss.nMatchClock / CTeamManager::CLOCK_MINUTE, ss.nPeriod, home.m_nGoals, away.m_nGoals);
        long long held = static_cast<long long>(home.m_nPossessionTotal) + away.m_nPossessionTotal;
        for (const CTeam& team : m_Tm.m_Team) {
            int share = held > 0 ? static_cast<int>(team.m_nPossessionTotal * 100LL / held) : 0;
            std::printf(
                "side %d team %d goals %d possession %d%% (%d) shots %d on-target %d penalties %d free-kicks %d "
                "corners %d offsides %d fouls %d yellow %d red %d\n",
                team.m_nTeamIndex, team.m_nTeamID, team.m_nGoals, share, team.m_nPossessionTotal, team.m_nShots,
                team.m_nDangerousShots, team.m_nPenalties, team.m_nFreeKicks, team.m_nCorners, team.m_nOffsideCount,
                team.m_nFouls, team.m_nYellowCards, team.m_nRedCards);
            for (int g = 0; g < team.m_nGoalRecords; ++g) {
                const _TeamGoalRecord& r = team.m_GoalRecord[g];
                std::printf("goal side %d minute %d scorer %d %s", team.m_nTeamIndex,
                            r.nClock / CTeamManager::CLOCK_MINUTE + 1, r.nScorerID,
                            r.nScorerID == 0xFFFF ? "-" : CDataBase::GetPlayerName(r.nScorerID));
                if (r.nAssistID != 0xFFFF)
                    std::printf(" assist %d %s", r.nAssistID, CDataBase::GetPlayerName(r.nAssistID));
                std::printf("\n");
            }
        }
        for (int side = 0; side < 2; ++side) {
            const SideCounts& c = m_Watch.Count(side);
            std::printf("trace side %d kicks", side);
            for (int kind = 1; kind < 16; ++kind)
                if (c.kicks[kind]) std::printf(" %s %d", KickName(kind), c.kicks[kind]);
            std::printf(" passes-received %d passes-lost %d shots-on %d shots-off %d tackles %d fouls %d\n",
                        c.passesReceived, c.passesLost, c.shotsOn, c.shotsOff, c.tackles, c.fouls);
        }
    }

    CTeamManager& m_Tm;
    MatchWatch m_Watch;
    bool m_bCheck;
    int m_nDifficulty;
    bool m_bBroken = false;
    int m_nUpdate = 0;
    PlayerWatch m_Players[2][CTeam::PLAYER_COUNT];
    int m_nLoose = 0;
    int m_nStopped = 0, m_nStoppedState = -1;  // updates play has stood still in one match state
};

}  // namespace

int RunOpenPlay(CGame& game, CAIManager& ai, int aiType, int difficulty, int updates, bool check,
                const FrameClock& clock, Pictures* pictures) {
    OpenPlay run(game, ai, clock, check, difficulty);
    run.m_pPictures = pictures;
    return run.Run(aiType, updates);
}

}  // namespace kvmatch
