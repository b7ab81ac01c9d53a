// The player state "WARM UP" (id 27); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_WarmUp : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_WARMUP; }
    const char* GetStateName() override { return "WARM UP"; }
    void Update() override {}
};
