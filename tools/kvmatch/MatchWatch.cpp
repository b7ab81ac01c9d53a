/*
 * Finds out what happened in a match by comparing the game's state after an update with a copy
 * taken before it. Remember takes the copy and Observe does the comparing, so the two must
 * alternate, with one Remember ahead of the first Observe. Observe handles kicks and ball owners
 * itself and leaves restarts, team counters, substitutions and stillness to its helpers. One pass
 * at a time is followed through m_pPasser until ResolvePass counts it as received or lost.
 * Counting happens whether or not logging is on; Event only prints when it is.
 */
#include "MatchWatch.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "game/ai/AIManager.h"
#include "game/ai/AIPool.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/PlayerState.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"

namespace kvmatch {

// Indexed by the RESTART_ values, so the order must follow theirs. The strings are also the keys
// of "restarts" in the JSON report.
const char* const kRestartName[RESTART_COUNT] = {"kick_off",  "throw_in", "goal_kick", "corner",
                                                 "free_kick", "penalty",  "offside"};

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

namespace {

// The kick kinds that look for a team-mate.
bool IsPassKind(int kind) {
    return kind == FOOTBALL_PASS || kind == FOOTBALL_PASS2 || kind == FOOTBALL_LONGPASS || kind == FOOTBALL_LONGPASS2 ||
           kind == FOOTBALL_THROUGHPASS || kind == FOOTBALL_CROSS;
}

// For these kinds the ball came off somebody, so Kicker looks for the nearest player instead of
// asking for the last kicker.
bool IsTouch(int kind) { return kind == FOOTBALL_REFLECT || kind == FOOTBALL_REFLECT_OVERHEAD; }

bool OnPitch(const CPlayer& p) { return p.m_nControl != PLAYER_CONTROL_OFF; }

// Returns -1 for a slot without a player, which ObserveSubstitutions leaves out on both sides of
// its comparison.
int PlayerID(const CPlayer& p) { return p.m_pDataBase ? p.m_pDataBase->m_nPlayerID : -1; }

// Adds up the whole squad and not just the players on the pitch.
int Saves(const CTeam& team) {
    int n = 0;
    for (int m = 0; m < CTeam::SQUAD_SIZE; ++m) n += team.m_nPlayerScore[m][PLY_SCORE_SAVE];
    return n;
}

// The restart a match state lays out; -1 for the others. The shoot-out's kicks are not restarts.
int RestartOf(int state, int period) {
    switch (state) {
        case MATCH_STATE_KICKOFF_GOAL:
        case MATCH_STATE_KICKOFF: return RESTART_KICK_OFF;
        case MATCH_STATE_THROWIN: return RESTART_THROW_IN;
        case MATCH_STATE_GOALKICK: return RESTART_GOAL_KICK;
        case MATCH_STATE_CORNER: return RESTART_CORNER;
        case MATCH_STATE_FREEKICK: return RESTART_FREE_KICK;
        // Period 5 is the shoot-out.
        case MATCH_STATE_PENALTY: return period == 5 ? -1 : RESTART_PENALTY;
        case MATCH_STATE_OFFSIDE: return RESTART_OFFSIDE;
        default: return -1;
    }
}

}  // namespace

// Takes no copy of the match yet; that is left to Remember.
MatchWatch::MatchWatch(CAIManager& ai, bool log) : m_Ai(ai), m_Tm(*ai.GetTeamManager()), m_bLog(log) {}

CPlayer* MatchWatch::Owner() const { return m_Tm.m_ShareStatus.pBallOwner; }

// Gives "side:position", for instance "1:9", with " user" added for a steered player, and "-" for
// a null player or one without a team.
std::string MatchWatch::Who(const CPlayer* p) {
    if (!p || !p->m_pMyTeam) return "-";
    // A footballer a user steers is marked as the user's.
    return std::to_string(p->m_pMyTeam->m_nTeamIndex) + ":" + std::to_string(p->m_nPosIndex) +
           (p->IsHumanControlled() ? " user" : "");
}

// The line starts with the update number and the raw match clock. m_nUpdate changes only in
// Observe, so an event logged from outside between two updates carries the number of the last one
// observed.
void MatchWatch::Event(const std::string& what) const {
    if (m_bLog) std::printf("%d %d %s\n", m_nUpdate, m_Tm.m_ShareStatus.nMatchClock, what.c_str());
}

// Prints even when logging is off, as it is meant for a match that did not end.
void MatchWatch::PrintMatch() const {
    const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
    const CFootBall& ball = *m_Ai.m_pFootBall;
    std::printf("  state %d placement %d ball kind %d sample %d/%d pos %d,%d,%d owner %s last kicker %s\n",
                ss.nMatchState, ss.nPlacementState, ball.m_nState, ball.m_nCurFrame, ball.m_nFrameCount, ball.m_vPos.x,
                ball.m_vPos.y, ball.m_vPos.z, Who(Owner()).c_str(), Who(ss.pLastKicker).c_str());
    for (const CTeam& team : m_Tm.m_Team)
        for (const CPlayer& p : team.m_Players) {
            if (!OnPitch(p)) continue;
            const _PlayerStatus& st = p.m_Status;
            std::printf("  %s command %d state %d behaviour %d pool %d pos %d,%d dir %d speed %d\n", Who(&p).c_str(),
                        st.nCommand, st.nState, st.nBehavior, st.pAIPool ? st.pAIPool->GetType() : -1, st.vPos.x,
                        st.vPos.z, st.nDirection, st.nSpeed);
        }
}

// Who struck the ball the last update: the owner who played it on, the kicking states' last kicker,
// or for a touch (a trap, a block, a ball off a body) whoever stood nearest where it was.
CPlayer* MatchWatch::Kicker(int kind) {
    const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
    // m_pOwner is the owner stored by Remember, the one who had the ball before this touch. The
    // present owner may already be someone else or nobody.
    if (kind == FOOTBALL_DRIBBLE && m_pOwner) return m_pOwner;
    if (!IsTouch(kind)) return ss.pLastKicker ? ss.pLastKicker : m_pOwner;
    // Compares where the players stand now with where the ball was before the update, on the
    // ground plane only. At equal distance the first one found stays, and the result is null if
    // nobody is on the pitch.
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

// Copies every value that Observe and its helpers compare. A new comparison needs its old value
// stored here too, or it would see the same change at each update.
void MatchWatch::Remember() {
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
        m_nSaves[side] = Saves(team);
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            m_nState[side][i] = team.m_Players[i].m_Status.nState;
            m_nPlayerID[side][i] = PlayerID(team.m_Players[i]);
        }
    }
}

void MatchWatch::Observe(int update) {
    // Set before anything else because Event prints it.
    m_nUpdate = update;
    _TeamShareStatus& ss = m_Tm.m_ShareStatus;
    CFootBall& ball = *m_Ai.m_pFootBall;
    bool inPlay = ss.nMatchState == MATCH_STATE_PLAY;
    // The kick count tells a new strike from a ball still moving from the last one, even when both
    // are of the same kind.
    if (ball.m_nKickCount != m_nKickCount && ball.m_nState != FOOTBALL_STILL) {
        int kind = ball.m_nState;
        CPlayer* kicker = Kicker(kind);
        // The mask keeps the index within the sixteen counters.
        if (kicker) m_Count[kicker->m_pMyTeam->m_nTeamIndex].kicks[kind & 15]++;
        // A touch by a team-mate completes the pass in flight (trapped or played on first time), one
        // by an opponent ends it; the passer's own touches leave it in flight.
        if (m_pPasser && kicker != m_pPasser) ResolvePass(kicker);
        // Comes after the old pass is resolved, so a team-mate's first-time pass completes one and
        // starts the next. Without inPlay, a pass from a set piece would be counted as lost in
        // this same update by the call for stopped play below.
        if (IsPassKind(kind) && kicker && inPlay) m_pPasser = kicker, m_nPassKind = kind;
        // Dribble touches are counted above but not logged.
        if (kind != FOOTBALL_DRIBBLE)
            Event((IsTouch(kind) ? "touch " : "kick ") + Who(kicker) + " " + KickName(kind) + " to " +
                  std::to_string(ball.m_nKickParam[0]) + "," + std::to_string(ball.m_nKickParam[1]));
    }
    CPlayer* owner = Owner();
    if (owner && owner != m_pOwner) {
        // Catches a receiver who became the owner without a new kick being seen. If the touch
        // above has already resolved the pass, m_pPasser is null or the new passer, so the old
        // pass is not counted twice.
        if (m_pPasser && owner != m_pPasser) ResolvePass(owner);
        Event("owner " + Who(owner));
    }
    const CPlayer* user = nullptr;
    for (const CTeam& team : m_Tm.m_Team)
        for (const CPlayer& p : team.m_Players)
            if (!user && p.IsHumanControlled()) user = &p;
    // Logs only a change to another player. Losing the steered player is stored silently, so
    // getting the same one back is logged again.
    if (user != m_pUser && user) Event("user steers " + Who(user));
    m_pUser = user;
    // Must follow the checks above, so that a pass received in the update in which play stops
    // still counts as received. With no pass in flight it does nothing.
    if (!inPlay) ResolvePass(nullptr);
    ObserveRestart();
    ObserveSides();
    ObserveSubstitutions();
    ObserveStillness();
}

// Measures how long the ball and all players on the pitch stay near where they were when the run
// began. The comparison is with that first position and not with the last update, so a slow drift
// ends the run once it exceeds STILL_RADIUS.
void MatchWatch::ObserveStillness() {
    const CFootBall& ball = *m_Ai.m_pFootBall;
    auto near = [](const M3DXVector3& a, const M3DXVector3& b) {
        return CVectorHelper::Distance(a.x - b.x, a.z - b.z) <= STILL_RADIUS && std::abs(a.y - b.y) <= STILL_RADIUS;
    };
    // The stored positions only mean something while a run is on, hence the test of m_nStill.
    // Leaving open play ends the run as well.
    bool still = m_Tm.m_ShareStatus.nMatchState == MATCH_STATE_PLAY && m_nStill > 0 && near(ball.m_vPos, m_vStillBall);
    for (int side = 0; still && side < 2; ++side)
        for (int i = 0; still && i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer& p = m_Tm.m_Team[side].m_Players[i];
            still = !OnPitch(p) || near(p.m_Status.vPos, m_vStillPos[side][i]);
        }
    if (still) {
        // Kept up to date while the run grows, so a run that lasts until the end of the match is
        // included. An equally long later run does not replace the first.
        if (++m_nStill > m_nLongestStill) m_nLongestStill = m_nStill, m_nLongestStillEnd = m_nUpdate;
        return;
    }
    // A new run starts here; outside open play none does. Only long ones are worth a line.
    if (m_nStill >= 150) Event("still for " + std::to_string(m_nStill) + " updates");
    // This update is the first of the new run, so the count starts at 1; 0 means that no run is
    // on.
    m_nStill = m_Tm.m_ShareStatus.nMatchState == MATCH_STATE_PLAY ? 1 : 0;
    m_vStillBall = ball.m_vPos;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
            m_vStillPos[side][i] = m_Tm.m_Team[side].m_Players[i].m_Status.vPos;
}

void MatchWatch::ObserveRestart() {
    const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
    // A restart counts once, on the update that enters its state, however long the state lasts.
    if (ss.nMatchState == m_nPrevState) return;
    int kind = RestartOf(ss.nMatchState, ss.nPeriod);
    if (kind < 0) return;
    int side = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : -1;
    // The third row collects restarts without a side, which the log shows as side -1.
    m_nRestarts[side >= 0 ? side : 2][kind]++;
    Event(std::string("set-piece ") + kRestartName[kind] + " side " + std::to_string(side));
}

// The game's counters only hold totals, so an event shows as a rise since Remember: fouls going
// from 2 to 3 add 1.
void MatchWatch::ObserveSides() {
    for (int side = 0; side < 2; ++side) {
        CTeam& team = m_Tm.m_Team[side];
        SideCounts& c = m_Count[side];
        if (team.m_nShots > m_nShots[side]) {
            // The shot is on target if the dangerous shots rose in the same update.
            bool on = team.m_nDangerousShots > m_nDangerous[side];
            (on ? c.shotsOn : c.shotsOff)++;
            Event("shot side " + std::to_string(side) + (on ? " on target" : " off target"));
        }
        if (team.m_nFouls > m_nFouls[side]) {
            c.fouls += team.m_nFouls - m_nFouls[side];
            Event("foul side " + std::to_string(side));
        }
        int saves = Saves(team);
        if (saves > m_nSaves[side]) {
            c.saves += saves - m_nSaves[side];
            Event("save side " + std::to_string(side));
        }
        if (team.m_nGoals > m_nGoals[side]) Event("goal side " + std::to_string(side));
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer& p = team.m_Players[i];
            int now = p.m_Status.nState, before = m_nState[side][i];
            bool tackle = now == PLAYER_STATE_TACKLE || now == PLAYER_STATE_SLIDETACKLE;
            // Counts only the entry into the state, since a tackle lasts for several updates.
            // Going straight from one tackle state to the other counts as a second tackle.
            if (tackle && now != before) {
                c.tackles++;
                Event(std::string(now == PLAYER_STATE_TACKLE ? "tackle " : "slide tackle ") + Who(&p));
            }
        }
    }
}

// A substitution: a member on the pitch who was not there the update before, for one who left.
void MatchWatch::ObserveSubstitutions() {
    const _TeamShareStatus& ss = m_Tm.m_ShareStatus;
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = m_Tm.m_Team[side];
        int now[CTeam::PLAYER_COUNT];
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) now[i] = PlayerID(team.m_Players[i]);
        // Most updates change nobody.
        if (std::equal(now, now + CTeam::PLAYER_COUNT, m_nPlayerID[side])) continue;
        // Ids are looked up in all slots and not compared slot by slot, so two players trading
        // places are not taken for a substitution.
        auto among = [](int id, const int* ids) {
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
                if (ids[i] == id) return true;
            return false;
        };
        std::vector<int> in, out;
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            if (now[i] >= 0 && !among(now[i], m_nPlayerID[side])) in.push_back(now[i]);
            if (m_nPlayerID[side][i] >= 0 && !among(m_nPlayerID[side][i], now)) out.push_back(m_nPlayerID[side][i]);
        }
        // Arrivals and departures are paired in slot order. An arrival without a partner gets -1
        // as the player who left, and a departure without an arrival, such as a player just taken
        // off, is not recorded.
        for (size_t k = 0; k < in.size(); ++k) {
            int left = k < out.size() ? out[k] : -1;
            m_Substitutions.push_back({side, ss.nMatchClock / CTeamManager::CLOCK_MINUTE + 1, left, in[k]});
            Event("substitution side " + std::to_string(side) + " out " + std::to_string(left) + " in " +
                  std::to_string(in[k]));
        }
    }
}

// The pass in flight ends: received by a team-mate of its passer, or not (an opponent, or nobody
// when play stopped first).
void MatchWatch::ResolvePass(CPlayer* receiver) {
    if (!m_pPasser) return;
    CPlayer* passer = m_pPasser;
    // Cleared before counting, so each pass is resolved once and a later call finds nothing to do.
    m_pPasser = nullptr;
    SideCounts& c = m_Count[passer->m_pMyTeam->m_nTeamIndex];
    if (receiver && receiver != passer && receiver->m_pMyTeam == passer->m_pMyTeam) {
        c.passesReceived++;
        // Uses the kind stored when the pass was struck, because the ball's own state may already
        // show the receiver's touch.
        Event("received " + Who(receiver) + " " + KickName(m_nPassKind) + " from " + Who(passer));
    } else {
        c.passesLost++;
    }
}

}  // namespace kvmatch
