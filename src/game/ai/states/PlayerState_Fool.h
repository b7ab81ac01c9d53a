// The player state "FOOL" (id 11).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Fool : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_FOOL; }
    const char* GetStateName() override { return "FOOL"; }
    // Not built yet: this state's movement and animation; the defending work.
    void Update() override { SetComplete(true); }
};
