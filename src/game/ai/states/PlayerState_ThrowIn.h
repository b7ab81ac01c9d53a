// The player state "THROWIN" (id 23).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_ThrowIn : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_THROWIN; }
    const char* GetStateName() override { return "THROWIN"; }
    // Not built yet: this state's movement and animation; the set-piece work.
    void Update() override { SetComplete(true); }
};
