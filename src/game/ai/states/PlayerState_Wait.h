// The player state "WAIT" (id 1): stands, watches the ball and shields it when he owns it under a
// challenge. Complete from its start, so a command may replace it at once.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Wait : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_WAIT; }
    const char* GetStateName() override { return "WAIT"; }
    void Start(void* start) override;
    void Update() override;

    int m_nInputDir = -1;
    int m_nCoverCount = 0;  // frames of the shielding pose
    int m_nCoverLimit = 0;

private:
    void CheckNeedCover();
};
