// The player state "THROWIN" (id 23): the thrower stands on the touchline with the ball in his hands,
// aims (a human turns him, the computer waits out the ready pose) and throws a ground pass.
#pragma once
#include "game/ai/PlayerState.h"
#include "game/ai/commands/PlayerCmd_ThrowIn.h"

class CPlayerState_ThrowIn : public CPlayerState {
public:
    enum {
        TOUCHLINE_Z = 87552,
        MAX_X = 0x20A00,
        READY_BEHAVIOR = 174,  // Throw_In_Ready
        THROW_BEHAVIOR = 175,  // Throw_In
        RELEASE_MS = 650,
        SUBSTITUTION_HOLD = 590,  // ticks a substitution just made may hold the thrower
        HUMAN_AIM_TICKS = 600,
    };

    PLAYER_STATE GetState() override { return PLAYER_STATE_THROWIN; }
    const char* GetStateName() override { return "THROWIN"; }
    void Start(void* start) override;
    void Update() override;

    void LocateReceiver();
    // Keeps a facing within the half turn that faces the pitch from the thrower's touchline.
    int BoundaryAngle(int facing) const;
    void StartAction();
    void SendBallOut();
    void HoldForTheUser();

    CPlayer* m_pReceiver = nullptr;
    int m_nSide = 0;    // 1 on the -z touchline
    int m_bHuman = 0;   // a user aims it, with his keys
    int m_bFramed = 0;  // this device's camera frames the throw
    int m_bAiming = 0;
    int m_bThrown = 0;
    int m_nMs = 0;
    int m_nTicks = 0;
    int m_nThrowTicks = 0;  // Throw_In's tick count - 2
    int m_nReadyTicks = 0;  // Throw_In_Ready's tick count - 2
};
