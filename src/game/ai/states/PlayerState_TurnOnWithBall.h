// The player state "TURNONWITHBALL" (id 8).
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Start record, filled from a positive get-ball answer.
struct _TurnOnWithBallStartParam {
    int8_t nBehavior;
    int nDirection;  // where the ball is taken
    int nTurn;
    M3DXVector3 vDisplacement;
    int nLowHeight, nHighHeight;
    _PlayerKeyFrameInfo Info;
    uint8_t bEarlyContact;
    uint8_t nResumeState;
};

class CPlayerState_TurnOnWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TURNONWITHBALL; }
    const char* GetStateName() override { return "TURNONWITHBALL"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
