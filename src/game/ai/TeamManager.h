// The match-state machine and the owner of both sides and the referee: match states, set pieces,
// clock, offside, shoot-out, results and statistics, and the status record every side and player
// shares. Built once by the AI manager; cleared for every new match.
#pragma once
#include "game/ai/AIBase.h"
#include "game/ai/FormationFile.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"

class CTeamManager : public CAIBase {
public:
    CTeamManager() {}
    virtual ~CTeamManager() {}

    // Binds the status record, both sides and the referee to each other.
    void SetupStatusAndInfo();
    void UpdateInfo();
    // Set-piece flow; nonzero ends the current match update.
    // Not built yet: the set-piece flow and the shoot-out judgement; the referee work.
    int UpdatePlacement() { return 0; }
    // Clears the match status for a new match; the shoot-out option keeps its value.
    void ClearAll();
    void SetMatchState(int state, CTeam* side, int x, int z);
    int GetMatchState() const { return m_ShareStatus.nMatchState; }
    int GetMatchStateFrames() const { return m_ShareStatus.nMatchStateUpdates; }
    bool HasBallOwner() const { return m_ShareStatus.pBallOwner != nullptr; }
    // The side (0 or 1) of the ball owner, else of the last kicker; -1 when neither exists.
    int GetBallHolderTeam() const;
    void EnableReferee(int enabled) { m_bRefereeEnabled = enabled; }
    bool IsRefereeEnabled() const { return m_bRefereeEnabled != 0; }
    void ClearBallReceivers();
    void ClearOneTwoPass(int side);
    CTeam* GetTeam(int side) { return side >= 0 && side <= 1 ? &m_Team[side] : nullptr; }

    // Position flags of formation slots (one bit each).
    static int GetPlayerDetailPos(int player, const _TeamFormationInfo* formation);
    static void GetPlyDetailPosFlagFromTeamFormation(int* out, const _TeamFormationInfo* formation);
    static void GetPlyBasePosFlagFromTeamFormation(int* out, const _TeamFormationInfo* formation);
    static int GetBasePosFlagFromDetailPos(int flag);
    static void GetAllBasePosFlagFromDetailPosFlag(const int* in, int* out, int n);
    static int GetPosTextIndex(int flag, int detailed);
    static int GetPosNumberFromDetailPos(int flag, int* out);
    static int CheckPlyPositionRole(int a, int b);

    _TeamShareStatus m_ShareStatus;
    CTeam m_Team[2];
    int m_nInjuryWait = 0;
    int m_nResultCode = 0;
    int m_bRefereeEnabled = 0;
    CPlayer m_Referee;
    int m_SubstitutionLog[2][11][2] = {};
};
