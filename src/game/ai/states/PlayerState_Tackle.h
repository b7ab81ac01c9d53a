// The player state "TACKLE" (id 18).
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Tackle : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TACKLE; }
    const char* GetStateName() override { return "TACKLE"; }
    // Not built yet: this state's movement and animation; the defending work.
    void Update() override { SetComplete(true); }
};
