// The player state "RUNON" (id 4); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_RunOn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNON; }
    const char* GetStateName() override { return "RUNON"; }
    void Update() override {}
};
