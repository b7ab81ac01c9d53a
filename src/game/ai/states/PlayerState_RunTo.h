// The player state "RUNTO" (id 5).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_RunTo : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNTO; }
    const char* GetStateName() override { return "RUNTO"; }
    // Not built yet: this state's movement and animation; the movement work.
    void Update() override {}
};
