// The player state "RUNTO" (id 5); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_RunTo : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNTO; }
    const char* GetStateName() override { return "RUNTO"; }
    void Update() override {}
};
