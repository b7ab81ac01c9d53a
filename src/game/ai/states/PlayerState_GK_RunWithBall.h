// The player state "GK_RUNWITHBALL" (id 22); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_GK_RunWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_RUNWITHBALL; }
    const char* GetStateName() override { return "GK_RUNWITHBALL"; }
    void Update() override {}
};
