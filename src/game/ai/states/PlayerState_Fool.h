// The player state "FOOL" (id 11); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Fool : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_FOOL; }
    const char* GetStateName() override { return "FOOL"; }
    void Update() override {}
};
