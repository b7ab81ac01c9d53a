// The player state "SPECIALDRIBBLE" (id 16); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_SpecialDribble : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SPECIALDRIBBLE; }
    const char* GetStateName() override { return "SPECIALDRIBBLE"; }
    void Update() override {}
};
