// The player state "GK_SAVE" (id 20).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_GK_Save : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_SAVE; }
    const char* GetStateName() override { return "GK_SAVE"; }
    // Not built yet: this state's movement and animation; the defending work.
    void Update() override { SetComplete(true); }
};
