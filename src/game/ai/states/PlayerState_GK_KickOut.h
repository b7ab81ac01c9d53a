// The player state "GK_KICKOUT" (id 21).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_GK_KickOut : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_KICKOUT; }
    const char* GetStateName() override { return "GK_KICKOUT"; }
    // Not built yet: this state's movement and animation; the defending work.
    void Update() override { SetComplete(true); }
};
