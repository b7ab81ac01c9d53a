// The player state "TRAP" (id 6).
#pragma once
#include <cstdint>
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Start record, filled from a positive get-ball answer.
struct _TrapStartParam {
    int8_t nBehavior;
    int nFinalDir;  // 0..15 when the reception ends
    int nTurn;      // sixteenths turned during it
    M3DXVector3 vDisplacement;
    int nLowHeight, nHighHeight;
    uint8_t bEarlyContact;
    uint8_t nResumeState;
};

class CPlayerState_Trap : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TRAP; }
    const char* GetStateName() override { return "TRAP"; }
    // Not built yet: this state's movement and animation; the ball-play work.
    void Update() override { SetComplete(true); }
};
