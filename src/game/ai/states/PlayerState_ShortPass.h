// The player state "SHORTPASS" (id 13): a pass along the ground to a team-mate or a point, struck at the
// animation's contact frame with the passer's inaccuracy, bent around opponents for a human, and the
// one-two arranged when the human asks for the ball back.
#pragma once
#include "game/ai/states/PlayerState_Kick.h"

class CPlayer;

struct _ShortPassStartParam : _KickStartParam {
    int bOneTwo;         // the pass goes straight to the target point: a through pass or a wall's return
    CPlayer* pReceiver;  // null for a pass to a point
    int nPassType;       // the SELECTPASSPOINT_TYPE a human's re-aim asks for
};

class CPlayerState_ShortPass : public CPlayerState_Kick {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SHORTPASS; }
    const char* GetStateName() override { return "SHORTPASS"; }
    void Start(void* start) override;
    void Update() override;
    // The strike at the contact frame.
    void UpdateCollideWithBall();
    // The human passer's one-two request becomes a one-two with the computer receiver (once a kick).
    void CheckOneTwoPass();
    // The pass from the ball to aim turned away from the opponents near its line; the aim moves.
    void BendAroundOpponents(M3DXVector3* aim, const CPlayer* receiver) const;
    void _UpdateSpeedAfterKeyFrame();

    int m_bOneTwo = 0;
    CPlayer* m_pReceiver = nullptr;
    int m_nPassType = 0;
    int m_bOneTwoChecked = 0;
};
