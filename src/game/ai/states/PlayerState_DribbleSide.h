// The player state "DRIBBLESIDE" (id 10).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_DribbleSide : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_DRIBBLESIDE; }
    const char* GetStateName() override { return "DRIBBLESIDE"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
