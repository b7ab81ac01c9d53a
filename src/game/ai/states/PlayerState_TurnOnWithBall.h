// The player state "TURNONWITHBALL" (id 8).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_TurnOnWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TURNONWITHBALL; }
    const char* GetStateName() override { return "TURNONWITHBALL"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override {}
};
