// The player state "PLACEMENT" (id 24); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Placement : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_PLACEMENT; }
    const char* GetStateName() override { return "PLACEMENT"; }
    void Update() override {}
};
