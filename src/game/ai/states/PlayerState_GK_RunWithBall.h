// The player state "GK_RUNWITHBALL" (id 22).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_GK_RunWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_RUNWITHBALL; }
    const char* GetStateName() override { return "GK_RUNWITHBALL"; }
    // Not built yet: this state's movement and animation; the defending work.
    void Update() override { SetComplete(true); }
};
