// The player state "TRAP" (id 6).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Trap : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TRAP; }
    const char* GetStateName() override { return "TRAP"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override {}
};
