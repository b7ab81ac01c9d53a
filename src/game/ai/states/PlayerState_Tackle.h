// The player state "TACKLE" (id 18); the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Tackle : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TACKLE; }
    const char* GetStateName() override { return "TACKLE"; }
    void Update() override {}
};
