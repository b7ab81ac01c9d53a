// The player state "SLIDETACKLE" (id 17).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_SlideTackle : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SLIDETACKLE; }
    const char* GetStateName() override { return "SLIDETACKLE"; }
    // Not built yet: this state's movement and animation; the defending work.
    void Update() override { SetComplete(true); }
};
