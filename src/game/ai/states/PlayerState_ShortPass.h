// The player state "SHORTPASS" (id 13); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_ShortPass : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SHORTPASS; }
    const char* GetStateName() override { return "SHORTPASS"; }
    void Update() override {}
};
