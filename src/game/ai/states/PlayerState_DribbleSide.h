// The player state "DRIBBLESIDE" (id 10): the sideways dribble. The player slides across with the
// ball for up to three steps of the side-step animation, touching it on at each step's contact
// frame, and ends by turning into the side with a touch ahead, or by taking the side as his way.
#pragma once
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"

// Start record: nonzero dribbles to the left (behaviour 78), zero to the right (79).
struct _DribbleSideStartParam {
    int nSide;
};

class CPlayerState_DribbleSide : public CPlayerState {
public:
    enum { STEP_SLIDING_LAST = 3, STEP_ENDING = 4, STEP_TURNING = 5 };

    PLAYER_STATE GetState() override { return PLAYER_STATE_DRIBBLESIDE; }
    const char* GetStateName() override { return "DRIBBLESIDE"; }
    void Start(void* start) override;
    void Update() override;

    // Plays the ball (kind 12) distance along dir at a start speed (0: the ball's own).
    void SendBallReflect(int distance, int speed, int dir);

    int m_nSide = 0;
    int m_nSideDir = 0;     // 0..15, where he slides to
    int m_nStep = 1;        // 1..3 sliding, 4 the slide ends with this step, 5 the closing turn
    int m_nStepLength = 0;  // 50-ms ticks a step
    _PlayerKeyFrameInfo m_Info = {};
    int m_nElapsedMs = 0;  // in the current step
    int m_nTicks = 0;

private:
    void StepVelocity();
    void EndOfStep();
};
