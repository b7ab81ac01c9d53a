// The player state "REFEREE_RAISECARD" (id 25).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Referee_RaiseCard : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_REFEREE_RAISECARD; }
    const char* GetStateName() override { return "REFEREE_RAISECARD"; }
    // Not built yet: this state's movement and animation; the set-piece work.
    void Update() override { SetComplete(true); }
};
