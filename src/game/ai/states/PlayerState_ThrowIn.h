// The player state "THROWIN" (id 23); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_ThrowIn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_THROWIN; }
    const char* GetStateName() override { return "THROWIN"; }
    void Update() override {}
};
