// The player state "TRAP" (id 6): the first touch. The reception's animation carries the player onto
// the contact point; at its contact frame he takes the ball and deflects it a short way ahead of him
// (never glued to the foot), then runs on or stops by the kind of reception.
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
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
    void Start(void* start) override;
    void Update() override;

    // STOPBALL: a human may break off the stop into a dribble or a turn.
    int UpdateBreakAction();
    // Kicks the ball (kind 12) distance along dir (-1 his own direction) at a start speed (0: the
    // ball's own), each spread by ball control.
    void SendBallReflect(int distance, int speed, int dir);

    _TrapStartParam m_Param = {};
    _PlayerKeyFrameInfo m_Info = {};
    int m_nFacingStep = 0;  // angle per 50-ms tick before the contact
    int m_nEndTick = 0;
    int m_nContactDir = 0;  // 0..15
    int m_nElapsedMs = 0;
    int m_nTicks = 0;
    uint8_t m_bTouched = 0;
    uint8_t m_bFastBall = 0;  // the ball came at 1050 or more

private:
    bool ContactDue() const;
    int ContactReach() const;
    void Touch();
    void RunOn();
};
