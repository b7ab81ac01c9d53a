// The player state "PLACEMENT" (id 24): the taker of a free kick, goal kick, corner or penalty stands
// at the ball and aims; the kick that follows reads the aim and the receiver this state leaves.
#pragma once
#include <cstdint>
#include "game/ai/PlayerState.h"
#include "game/ai/commands/PlayerCmd_Placement.h"

class CPlayer;

class CPlayerState_Placement : public CPlayerState {
public:
    enum {
        STAND_BEHAVIOR = 139,  // Stand_FK
        COMPUTER_START_TICKS = 70,
        SHOOTOUT_START_TICKS = 90,
        MULTIPLAYER_WAIT_TICKS = 600,  // a user between two devices has this long to take his set piece
        SHOOTOUT_READY_TICKS = 59,
        AIM_RANGE = 8192,
        RECEIVER_REACH = 117760,
    };

    PLAYER_STATE GetState() override { return PLAYER_STATE_PLACEMENT; }
    const char* GetStateName() override { return "PLACEMENT"; }
    void Start(void* start) override;
    void Update() override;

    void LocateReceiver();
    // Keeps an aim within reach of the initial aim and, at a corner, inside the pitch.
    int BoundaryAngle(int aim) const;
    void StartAction();
    void Face(uint16_t facing);

    _PlacementParam m_Param = {M3DXVector3(), PLACEMENT_KIND_TOWARD_GOAL};
    M3DXVector3 m_vStand;
    uint16_t m_nAim = 0;
    uint16_t m_nInitialAim = 0;
    uint16_t m_nBallFacing = 0;  // the taker's facing toward the ball, as laid out
    int m_nCornerSide = 0;       // 1 at a -z corner
    CPlayer* m_pReceiver = nullptr;
    int m_bHuman = 0;     // a user aims it, with his keys
    int m_bPeerAims = 0;  // that user is the peer's, on the host
    int m_bFramed = 0;    // this device's camera frames the kick
    int m_nMs = 0;
    int m_nTicks = 0;

private:
    bool IsShootOut() const;
    bool IsRightSided(int z) const;
};
