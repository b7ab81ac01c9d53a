// The player state "REFEREE_RAISECARD" (id 25); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Referee_RaiseCard : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_REFEREE_RAISECARD; }
    const char* GetStateName() override { return "REFEREE_RAISECARD"; }
    void Update() override {}
};
