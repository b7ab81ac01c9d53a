// The player state "TRAP" (id 6); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Trap : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TRAP; }
    const char* GetStateName() override { return "TRAP"; }
    void Update() override {}
};
