// The player state "SHOOT" (id 15).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Shoot : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SHOOT; }
    const char* GetStateName() override { return "SHOOT"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
