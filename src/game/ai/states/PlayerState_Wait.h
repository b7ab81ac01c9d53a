// The player state "WAIT" (id 1); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Wait : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_WAIT; }
    const char* GetStateName() override { return "WAIT"; }
    void Update() override {}
};
