// The player state "RUNTOWITHBALL" (id 9).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_RunToWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNTOWITHBALL; }
    const char* GetStateName() override { return "RUNTOWITHBALL"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
