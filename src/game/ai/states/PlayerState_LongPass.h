// The player state "LONGPASS" (id 14); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_LongPass : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_LONGPASS; }
    const char* GetStateName() override { return "LONGPASS"; }
    void Update() override {}
};
