// The player state "SLIDETACKLE" (id 17); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_SlideTackle : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SLIDETACKLE; }
    const char* GetStateName() override { return "SLIDETACKLE"; }
    void Update() override {}
};
