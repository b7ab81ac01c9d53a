// The player state "WAIT" (id 1).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Wait : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_WAIT; }
    const char* GetStateName() override { return "WAIT"; }
    // Not built yet: this state's movement and animation; the movement work.
    void Update() override {}
};
