// The player state "LONGPASS" (id 14): a long ball, a cross or a lofted pass of the second kind, struck
// at the contact frame with its lift, its curl and the crosser's inaccuracy; the fake shots push the ball
// on instead and run after it.
#pragma once
#include "game/ai/states/PlayerState_Kick.h"

class CPlayer;

// The target's height carries the power 0..100.
struct _LongPassStartParam : _KickStartParam {
    CPlayer* pReceiver;  // may be null
    int nLongPassType;   // 0 long pass, 1 the second kind, 2 cross, 8 cross by a preset
};

class CPlayerState_LongPass : public CPlayerState_Kick {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_LONGPASS; }
    const char* GetStateName() override { return "LONGPASS"; }
    void Start(void* start) override;
    void Update() override;
    void UpdateCollideWithBall();
    void UpdateFakeShoot();
    void _UpdateSpeedAfterKeyFrame();

    CPlayer* m_pReceiver = nullptr;
    int m_nLongPassType = 0;
    int m_nPower = 0;
};
