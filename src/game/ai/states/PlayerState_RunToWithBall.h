// The player state "RUNTOWITHBALL" (id 9); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_RunToWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNTOWITHBALL; }
    const char* GetStateName() override { return "RUNTOWITHBALL"; }
    void Update() override {}
};
