// The player state "TURNON" (id 2); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_TurnOn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TURNON; }
    const char* GetStateName() override { return "TURNON"; }
    void Update() override {}
};
