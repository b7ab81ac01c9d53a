// The player state "PLACEMENT" (id 24).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Placement : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_PLACEMENT; }
    const char* GetStateName() override { return "PLACEMENT"; }
    // Not built yet: this state's movement and animation; the set-piece work.
    void Update() override { SetComplete(true); }
};
