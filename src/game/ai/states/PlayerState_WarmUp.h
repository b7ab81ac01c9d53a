// The player state "WARM UP" (id 27).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_WarmUp : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_WARMUP; }
    const char* GetStateName() override { return "WARM UP"; }
    // Not built yet: this state's movement and animation; the movement work.
    void Update() override {}
};
