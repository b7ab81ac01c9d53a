// The player state "RUNON" (id 4): runs along a direction, curving onto it, up to an optional stop
// line.
#pragma once
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Start record: direction (-1: along the vector), the vector, sprint, and the stop line A-B.
struct _RunOnStartParam {
    int nDirection;
    M3DXVector3 vDirection;
    int bSprint;
    int bStopLine;
    M3DXVector3 vLineA, vLineB;
};

class CPlayerState_RunOn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNON; }
    const char* GetStateName() override { return "RUNON"; }
    void Start(void* start) override;
    void Update() override;
    void SetComplete(bool complete) override;

    // Holds the player at the stop line: 1 when he was at or past it (then he waits there).
    int LimitMovement();
    void LimitPlayerInPlayGround();
    void CheckOutOfForbiddenWhenPenalty();

    _RunOnStartParam m_Param = {};
    int m_nInputDir = -1;
    int m_bCurving = 0;
    int m_nCompleteTick = 0;

private:
    void UpdateDirection();
    int RecordDirection() const;
};
