// The player state "INERTIA" (id 7): running on after the ball he pushed ahead at a reception, until
// he traps it, dribbles on, turns with it, or has lost it.
#pragma once
#include "game/ai/PlayerState.h"

class CPlayerState_Inertia : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_INERTIA; }
    const char* GetStateName() override { return "INERTIA"; }
    void Start(void* start) override;
    void Update() override;

    // Pushes the ball ahead (kind 12) along dir: far when he runs fast.
    void SendBallDribble(int dir);

    int m_bStop = 0;  // the stop key was pressed
    int m_nElapsedMs = 0;
    int m_nTicks = 0;

private:
    bool ChooseNext();
    void FollowBall();
};
