// The player state "TURNON" (id 2).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_TurnOn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TURNON; }
    const char* GetStateName() override { return "TURNON"; }
    // Not built yet: this state's movement and animation; the movement work.
    void Update() override {}
};
