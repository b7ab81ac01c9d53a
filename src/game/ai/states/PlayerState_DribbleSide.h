// The player state "DRIBBLESIDE" (id 10); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_DribbleSide : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_DRIBBLESIDE; }
    const char* GetStateName() override { return "DRIBBLESIDE"; }
    void Update() override {}
};
