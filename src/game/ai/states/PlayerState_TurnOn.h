// The player state "TURNON" (id 2): turns to a direction, by an animated turn on the spot or by a
// running turn, and hands back to the run it interrupted.
#pragma once
#include "game/ai/PlayerState.h"

// Start record: the direction (0..15, -1 toward the ball), the state to resume after the turn (0
// none, 5 RUNTO, 9 RUNTOWITHBALL), and whether a running half turn is allowed.
struct _TurnOnStartParam {
    int nDirection;
    int nResumeState;
    int bRunTurn;
};

class CPlayerState_TurnOn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TURNON; }
    const char* GetStateName() override { return "TURNON"; }
    void Start(void* start) override;
    void Update() override;
    void SetComplete(bool complete) override;

    _TurnOnStartParam m_Param = {0, 0, 0};
    int m_nStartFacing = 0;
    int m_nLength = 0;  // 50-ms ticks
    int m_nRate = 0;    // angle per 50 ms
    int m_nElapsedMs = 0;
    int m_nTicks = 0;
    int m_bAnimated = 0;
    int m_bConstantSpeed = 0;

private:
    void Finish();
};
