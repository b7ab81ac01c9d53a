// The player state "GK_GUARDMOVE" (id 19).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_GK_GuardMove : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_GUARDMOVE; }
    const char* GetStateName() override { return "GK_GUARDMOVE"; }
    // Not built yet: this state's movement and animation; the defending work.
    void Update() override { SetComplete(true); }
};
