// The player state "INERTIA" (id 7); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Inertia : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_INERTIA; }
    const char* GetStateName() override { return "INERTIA"; }
    void Update() override {}
};
