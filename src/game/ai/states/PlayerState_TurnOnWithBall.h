// The player state "TURNONWITHBALL" (id 8); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_TurnOnWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TURNONWITHBALL; }
    const char* GetStateName() override { return "TURNONWITHBALL"; }
    void Update() override {}
};
