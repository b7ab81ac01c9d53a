// The player state "GK_SAVE" (id 20); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_GK_Save : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_SAVE; }
    const char* GetStateName() override { return "GK_SAVE"; }
    void Update() override {}
};
