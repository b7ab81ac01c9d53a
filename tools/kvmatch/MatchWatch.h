// What kvmatch sees of a match as it is played, update by update: the kicks by kind and who made
// them, passes received by a team-mate, shots on and off target, tackles, fouls, saves, the restarts
// and substitutions, and the goals. Open play and whole matches share it; with a log it prints each
// event as a line "update clock what".
#pragma once
#include <string>
#include <vector>
#include "game/ai/Team.h"
#include "m3d/M3DXMath.h"

class CAIManager;
class CPlayer;
class CTeamManager;

namespace kvmatch {

// The restarts a whole match counts, by the match state that lays them out.
enum RestartKind {
    RESTART_KICK_OFF,
    RESTART_THROW_IN,
    RESTART_GOAL_KICK,
    RESTART_CORNER,
    RESTART_FREE_KICK,
    RESTART_PENALTY,
    RESTART_OFFSIDE,
    RESTART_COUNT
};
extern const char* const kRestartName[RESTART_COUNT];

const char* KickName(int kind);

// What the trace counts for one side.
struct SideCounts {
    int kicks[16] = {};
    int passesReceived = 0, passesLost = 0;
    int shotsOn = 0, shotsOff = 0;
    int tackles = 0, fouls = 0, saves = 0;
};

struct Substitution {
    int side, minute, out, in;  // player ids
};

class MatchWatch {
public:
    MatchWatch(CAIManager& ai, bool log);
    // Before the first update and after each: what the next one is compared with.
    void Remember();
    // After match update number update.
    void Observe(int update);
    // Prints "update clock what" when logging.
    void Event(const std::string& what) const;
    static std::string Who(const CPlayer* p);
    // The match as it stands: state, the ball and everybody on the pitch with his command, state,
    // behaviour, pool, position, direction and speed.
    void PrintMatch() const;

    const SideCounts& Count(int side) const { return m_Count[side]; }
    int Restarts(int kind) const { return m_nRestarts[0][kind] + m_nRestarts[1][kind] + m_nRestarts[2][kind]; }
    // Those a side took.
    int Restarts(int side, int kind) const { return m_nRestarts[side][kind]; }
    const std::vector<Substitution>& Substitutions() const { return m_Substitutions; }
    // The match state before the last update.
    int PreviousState() const { return m_nPrevState; }
    int Update() const { return m_nUpdate; }
    // The longest run of updates of open play in which the ball and everybody on the pitch stayed
    // within STILL_RADIUS of where the run began (play frozen), and the update it ended at.
    enum { STILL_RADIUS = 500 };
    int LongestStill() const { return m_nLongestStill; }
    int LongestStillEnd() const { return m_nLongestStillEnd; }

private:
    CPlayer* Owner() const;
    CPlayer* Kicker(int kind);
    void ResolvePass(CPlayer* receiver);
    void ObserveRestart();
    void ObserveSides();
    void ObserveSubstitutions();
    void ObserveStillness();

    CAIManager& m_Ai;
    CTeamManager& m_Tm;
    bool m_bLog;
    int m_nUpdate = 0;
    SideCounts m_Count[2];
    int m_nRestarts[3][RESTART_COUNT] = {};  // by side taking it, then those without a side
    std::vector<Substitution> m_Substitutions;
    // The pass in flight: its passer (null when none) and kind.
    CPlayer* m_pPasser = nullptr;
    int m_nPassKind = 0;
    // The previous update.
    int m_nKickCount = 0;
    int m_nPrevState = 0;
    M3DXVector3 m_vBall;
    CPlayer* m_pOwner = nullptr;
    const CPlayer* m_pUser = nullptr;  // the footballer a user steers, the first found
    int m_nShots[2] = {}, m_nDangerous[2] = {}, m_nFouls[2] = {}, m_nGoals[2] = {}, m_nSaves[2] = {};
    int m_nState[2][CTeam::PLAYER_COUNT] = {};
    int m_nPlayerID[2][CTeam::PLAYER_COUNT] = {};
    // The still run under way: its length and where the ball and the footballers were at its start.
    int m_nStill = 0, m_nLongestStill = 0, m_nLongestStillEnd = -1;
    M3DXVector3 m_vStillBall;
    M3DXVector3 m_vStillPos[2][CTeam::PLAYER_COUNT];
};

}  // namespace kvmatch
