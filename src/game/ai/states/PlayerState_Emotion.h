// The player state "EMOTION" (id 26); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Emotion : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_EMOTION; }
    const char* GetStateName() override { return "EMOTION"; }
    void Update() override {}
};
