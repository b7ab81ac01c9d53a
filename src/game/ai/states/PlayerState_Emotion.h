// The player state "EMOTION" (id 26).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Emotion : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_EMOTION; }
    const char* GetStateName() override { return "EMOTION"; }
    // Not built yet: this state's movement and animation; the set-piece work.
    void Update() override { SetComplete(true); }
};
