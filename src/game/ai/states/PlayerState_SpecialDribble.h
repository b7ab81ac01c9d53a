// The player state "SPECIALDRIBBLE" (id 16).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_SpecialDribble : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SPECIALDRIBBLE; }
    const char* GetStateName() override { return "SPECIALDRIBBLE"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
