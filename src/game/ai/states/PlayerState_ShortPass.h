// The player state "SHORTPASS" (id 13).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_ShortPass : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SHORTPASS; }
    const char* GetStateName() override { return "SHORTPASS"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
