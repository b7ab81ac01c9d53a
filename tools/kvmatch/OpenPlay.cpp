// kvmatch --open-play: both sides played by the computer from a kick-off, the restarts taken by the
// set-piece stand-ins. Prints what happened as it happens (kicks, receptions, tackles, fouls, shots,
// goals, match states) and at the end the match statistics and the counts of that trace. With --check
// it also tests the invariants of open football after every update and stops at the first broken one.
#include <cstdio>
#include <cstdlib>
#include <string>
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

const char* KickName(int kind) {
    switch (kind) {
        case FOOTBALL_DRIBBLE: return "dribble";
        case FOOTBALL_SHOOT: return "shot";
        case FOOTBALL_LOBSHOOT: return "lob";
        case FOOTBALL_PASS: return "pass";
        case FOOTBALL_LONGPASS: return "long";
        case FOOTBALL_THROUGHPASS: return "through";
        case FOOTBALL_LONGPASS2: return "long2";
        case FOOTBALL_CROSS: return "cross";
        case FOOTBALL_PASS2: return "pass2";
        case FOOTBALL_REFLECT: return "reflect";
        case FOOTBALL_REFLECT_OVERHEAD: return "overhead";
        default: return "other";
    }
}

// The kick kinds that look for a team-mate.
bool IsPassKind(int kind) {
    return kind == FOOTBALL_PASS || kind == FOOTBALL_PASS2 || kind == FOOTBALL_LONGPASS || kind == FOOTBALL_LONGPASS2 ||
           kind == FOOTBALL_THROUGHPASS || kind == FOOTBALL_CROSS;
}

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

// What the trace counts for one side.
struct SideCounts {
    int kicks[16] = {};
    int passesReceived = 0, passesLost = 0;
    int shotsOn = 0, shotsOff = 0;
    int tackles = 0, fouls = 0;
};

struct PlayerWatch {
    int state = -1, behavior = -1;
    int same = 0;     // updates in play with this state and behaviour
    int feetLag = 0;  // updates he has had the ball at his feet while another player owns it
};

class OpenPlay {
public:
    explicit OpenPlay(CAIManager& ai) : m_Ai(ai), m_Tm(*ai.GetTeamManager()) {}

    // Runs at most updates match updates; 0, or 1 when an invariant broke (check only).
    int Run(int updates, bool check, Pictures* pictures) {
        MatchFlow flow(m_Ai);
        Remember();
        int u = 0;
        for (; u < updates; ++u) {
            m_nUpdate = u;
            m_Ai.Update();
            if (pictures) pictures->AfterUpdate(u);
            Observe();
            if (m_nPrevState != MATCH_STATE_PLAY && m_Tm.m_ShareStatus.nMatchState == MATCH_STATE_PLAY) PlaceTaker();
            if (check && !Check()) return 1;
            Remember();
            if (!flow.AfterUpdate(u)) {
                ++u;
                break;
            }
        }
        // That both sides shoot, score and complete passes is a property of a batch of runs (the script
        // checks it): a run of a few thousand updates may well see one side never shoot.
        PrintStatistics(u);
        return 0;
    }

private:
    CPlayer* Owner() const { return m_Tm.m_ShareStatus.pBallOwner; }
    static std::string Who(const CPlayer* p) {
        if (!p || !p->m_pMyTeam) return "-";
        return std::to_string(p->m_pMyTeam->m_nTeamIndex) + ":" + std::to_string(p->m_nPosIndex);
    }
    void Event(const std::string& what) {
        std::printf("%d %d %s\n", m_nUpdate, m_Tm.m_ShareStatus.nMatchClock, what.c_str());
    }

    static bool IsTouch(int kind) { return kind == FOOTBALL_REFLECT || kind == FOOTBALL_REFLECT_OVERHEAD; }

    // Who struck the ball the last update: the owner who played it on, the kicking states' last kicker,
    // or for a touch (a trap, a block, a ball off a body) whoever stood nearest where it was.
    CPlayer* Kicker(int kind) {
        const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
        if (kind == FOOTBALL_DRIBBLE && m_pOwner) return m_pOwner;
        if (!IsTouch(kind)) return ss.pLastKicker ? ss.pLastKicker : m_pOwner;
        CPlayer* nearest = nullptr;
        int best = 0;
        for (CTeam& team : m_Tm.m_Team)
            for (CPlayer& p : team.m_Players) {
                if (!OnPitch(p)) continue;
                int d = CVectorHelper::Distance(p.m_Status.vPos.x - m_vBall.x, p.m_Status.vPos.z - m_vBall.z);
                if (!nearest || d < best) nearest = &p, best = d;
            }
        return nearest;
    }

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

    // What the next update is compared with.
    void Remember() {
        const CFootBall& ball = *m_Ai.m_pFootBall;
        m_nPrevState = m_Tm.m_ShareStatus.nMatchState;
        m_nKickCount = ball.m_nKickCount;
        m_vBall = ball.m_vPos;
        m_pOwner = Owner();
        for (int side = 0; side < 2; ++side) {
            const CTeam& team = m_Tm.m_Team[side];
            m_nShots[side] = team.m_nShots;
            m_nDangerous[side] = team.m_nDangerousShots;
            m_nFouls[side] = team.m_nFouls;
            m_nGoals[side] = team.m_nGoals;
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m_nState[side][i] = team.m_Players[i].m_Status.nState;
        }
    }

    void Observe() {
        _TeamShareStatus& ss = m_Tm.m_ShareStatus;
        CFootBall& ball = *m_Ai.m_pFootBall;
        bool inPlay = ss.nMatchState == MATCH_STATE_PLAY;
        if (ball.m_nKickCount != m_nKickCount && ball.m_nState != FOOTBALL_STILL) {
            int kind = ball.m_nState;
            CPlayer* kicker = Kicker(kind);
            if (kicker) m_Count[kicker->m_pMyTeam->m_nTeamIndex].kicks[kind & 15]++;
            // A touch by a team-mate completes the pass in flight (trapped or played on first time), one
            // by an opponent ends it; the passer's own touches leave it in flight.
            if (m_pPasser && kicker != m_pPasser) ResolvePass(kicker);
            if (IsPassKind(kind) && kicker && inPlay) m_pPasser = kicker, m_nPassKind = kind;
            if (kind != FOOTBALL_DRIBBLE)
                Event((IsTouch(kind) ? "touch " : "kick ") + Who(kicker) + " " + KickName(kind) + " to " +
                      std::to_string(ball.m_nKickParam[0]) + "," + std::to_string(ball.m_nKickParam[1]));
        }
        CPlayer* owner = Owner();
        if (owner && owner != m_pOwner) {
            if (m_pPasser && owner != m_pPasser) ResolvePass(owner);
            Event("owner " + Who(owner));
        }
        if (!inPlay) ResolvePass(nullptr);
        for (int side = 0; side < 2; ++side) {
            CTeam& team = m_Tm.m_Team[side];
            SideCounts& c = m_Count[side];
            if (team.m_nShots > m_nShots[side]) {
                bool on = team.m_nDangerousShots > m_nDangerous[side];
                (on ? c.shotsOn : c.shotsOff)++;
                Event("shot side " + std::to_string(side) + (on ? " on target" : " off target"));
            }
            if (team.m_nFouls > m_nFouls[side]) {
                c.fouls += team.m_nFouls - m_nFouls[side];
                Event("foul side " + std::to_string(side));
            }
            if (team.m_nGoals > m_nGoals[side]) Event("goal side " + std::to_string(side));
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
                int now = team.m_Players[i].m_Status.nState, before = m_nState[side][i];
                bool tackle = now == PLAYER_STATE_TACKLE || now == PLAYER_STATE_SLIDETACKLE;
                if (tackle && now != before) {
                    c.tackles++;
                    Event(std::string(now == PLAYER_STATE_TACKLE ? "tackle " : "slide tackle ") +
                          Who(&team.m_Players[i]));
                }
            }
        }
    }

    // The pass in flight ends: received by a team-mate of its passer, or not (an opponent, or nobody
    // when play stopped first).
    void ResolvePass(CPlayer* receiver) {
        if (!m_pPasser) return;
        CPlayer* passer = m_pPasser;
        m_pPasser = nullptr;
        SideCounts& c = m_Count[passer->m_pMyTeam->m_nTeamIndex];
        if (receiver && receiver != passer && receiver->m_pMyTeam == passer->m_pMyTeam) {
            c.passesReceived++;
            Event("received " + Who(receiver) + " " + KickName(m_nPassKind) + " from " + Who(passer));
        } else {
            c.passesLost++;
        }
    }

    // ---- invariants ----

    // Names the broken invariant, then shows the match as it stands: the ball and everybody on the pitch.
    int Broken(const std::string& name, const std::string& detail) {
        std::printf("check failed at update %d: %s: %s\n", m_nUpdate, name.c_str(), detail.c_str());
        const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
        const CFootBall& ball = *m_Ai.m_pFootBall;
        std::printf("  state %d placement %d ball kind %d sample %d/%d pos %d,%d,%d owner %s last kicker %s\n",
                    ss.nMatchState, ss.nPlacementState, ball.m_nState, ball.m_nCurFrame, ball.m_nFrameCount,
                    ball.m_vPos.x, ball.m_vPos.y, ball.m_vPos.z, Who(Owner()).c_str(), Who(ss.pLastKicker).c_str());
        for (const CTeam& team : m_Tm.m_Team)
            for (const CPlayer& p : team.m_Players) {
                if (!OnPitch(p)) continue;
                const _PlayerStatus& st = p.m_Status;
                std::printf("  %s command %d state %d behaviour %d pool %d pos %d,%d dir %d speed %d\n",
                            Who(&p).c_str(), st.nCommand, st.nState, st.nBehavior,
                            st.pAIPool ? st.pAIPool->GetType() : -1, st.vPos.x, st.vPos.z, st.nDirection, st.nSpeed);
            }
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
                PlayerWatch& w = m_Watch[team.m_nTeamIndex][i];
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
            const SideCounts& c = m_Count[side];
            std::printf("trace side %d kicks", side);
            for (int kind = 1; kind < 16; ++kind)
                if (c.kicks[kind]) std::printf(" %s %d", KickName(kind), c.kicks[kind]);
            std::printf(" passes-received %d passes-lost %d shots-on %d shots-off %d tackles %d fouls %d\n",
                        c.passesReceived, c.passesLost, c.shotsOn, c.shotsOff, c.tackles, c.fouls);
        }
    }

    CAIManager& m_Ai;
    CTeamManager& m_Tm;
    int m_nUpdate = 0;
    SideCounts m_Count[2];
    PlayerWatch m_Watch[2][CTeam::PLAYER_COUNT];
    int m_nLoose = 0;
    int m_nStopped = 0, m_nStoppedState = -1;  // updates play has stood still in one match state
    // The pass in flight: its passer (null when none) and kind.
    CPlayer* m_pPasser = nullptr;
    int m_nPassKind = 0;
    // The previous update.
    int m_nKickCount = 0;
    int m_nPrevState = 0;
    M3DXVector3 m_vBall;
    CPlayer* m_pOwner = nullptr;
    int m_nShots[2] = {}, m_nDangerous[2] = {}, m_nFouls[2] = {}, m_nGoals[2] = {};
    int m_nState[2][CTeam::PLAYER_COUNT] = {};
};

}  // namespace

int RunOpenPlay(CAIManager& ai, int updates, bool check, Pictures* pictures) {
    CTeamManager& tm = *ai.GetTeamManager();
    std::printf("open play difficulty %d ai-type %d\n", ai.GetDevice()->m_NewMatchInfo.nDifficulty,
                ai.GetDevice()->GetAIType());
    // Straight to the kick-off from the formation's spots: the entrance scene has nothing to show here.
    for (CTeam& team : tm.m_Team) team.LoadFormationInfo(team.m_nFormation);
    tm.SetMatchState(MATCH_STATE_KICKOFF, &tm.m_Team[0], 0, 0);
    OpenPlay run(ai);
    return run.Run(updates, check, pictures);
}

}  // namespace kvmatch
