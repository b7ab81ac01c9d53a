// The player state "RUNON" (id 4).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_RunOn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNON; }
    const char* GetStateName() override { return "RUNON"; }
    // Not built yet: this state's movement and animation; the movement work.
    void Update() override {}
};
