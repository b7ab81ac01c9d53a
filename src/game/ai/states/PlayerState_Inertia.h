// The player state "INERTIA" (id 7).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Inertia : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_INERTIA; }
    const char* GetStateName() override { return "INERTIA"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
