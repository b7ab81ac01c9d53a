// The player state "LONGPASS" (id 14).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_LongPass : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_LONGPASS; }
    const char* GetStateName() override { return "LONGPASS"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
