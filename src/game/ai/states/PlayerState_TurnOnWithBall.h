// The player state "TURNONWITHBALL" (id 8): a first touch or a turn that takes the ball into a new
// direction. The behaviour's animation carries the player to the contact point; at the contact frame
// he takes the ball and plays it on along the take direction, by a touch of its own for each of the
// many turning and receiving moves, then runs on after it.
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Start record, filled from a positive get-ball answer.
struct _TurnOnWithBallStartParam {
    int8_t nBehavior;
    int nDirection;  // where the ball is taken
    int nTurn;
    M3DXVector3 vDisplacement;
    int nLowHeight, nHighHeight;
    _PlayerKeyFrameInfo Info;
    uint8_t bEarlyContact;
    uint8_t nResumeState;
};

class CPlayerState_TurnOnWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TURNONWITHBALL; }
    const char* GetStateName() override { return "TURNONWITHBALL"; }
    void Start(void* start) override;
    void Update() override;

    // Plays the ball (kind 12) distance along the take direction; 0 leaves it where it is.
    void SendBallReflect(int distance);
    // A dribble touch (kind 1) of that power along the take direction.
    void SendBallDribble(int power);
    // A touch softened while he is still gathering pace.
    int ApplyPlayerSpeedStatistic(int value) const;
    // Toward the ball at the target speed.
    void FollowBall();
    // The computer's way with the ball: toward his destination, from him when the ball lies on that way,
    // else from the ball.
    int CalculateDribbleDirectionForCPU() const;
    // A coach or human kick ends the turn.
    bool CheckInteruptByAction();

    _TurnOnWithBallStartParam m_Param = {};
    int m_nBehavior = 0;  // the behaviour played (a take in front may become a plain run, a turn its end)
    int m_nTakeDir = 0;   // 0..15
    int m_nContact = 0;   // the contact frame, 50-ms ticks
    M3DXVector3 m_vStartPos;
    int m_nStartTargetSpeed = 0;
    M3DXVector3 m_vVelocity;
    int m_nContactDir = 0;  // 0..15
    int m_nEndTick = 0;
    int m_nFacingStep = 0;  // angle per 50-ms tick before the contact
    int m_nElapsedMs = 0;
    int m_nTicks = 0;
    uint8_t m_bReception = 0;  // not his ball at the start, or a human holding the sprint key
    uint8_t m_bComputer = 0;
    uint8_t m_bTouched = 0;
    int m_nDiverted = 0;  // frames a human has held the way the ball goes

private:
    bool ContactDue() const;
    bool LastContactChance() const;
    void Touch();
    void TouchByBehavior();
    void MoveBeforeContact();
    void RunOn();
    bool End();
    void SetEndTick(const _PlayerKeyFrameInfo& info);
    void RunAt(int speed, int dir);
};
