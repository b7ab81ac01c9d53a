// The player state "SHOOT" (id 15); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Shoot : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SHOOT; }
    const char* GetStateName() override { return "SHOOT"; }
    void Update() override {}
};
