// The player state "SHOOT" (id 15): a shot, a lob, a volley or a header at goal, struck at the contact
// frame with its power and elevation by behaviour and the shooter's aim across the goal; a header may
// turn into a pass. The bicycle kick and the diving header get up afterwards; the fake shots push the
// ball on and run after it.
#pragma once
#include "game/ai/states/PlayerState_Kick.h"

struct _ShootStartParam : _KickStartParam {
    int nPower;  // 0..100
    int nCurl;   // sideways, from a free kick's choice
};

class CPlayerState_Shoot : public CPlayerState_Kick {
public:
    enum { PHASE_KICK = 0, PHASE_GET_UP = 1 };
    PLAYER_STATE GetState() override { return PLAYER_STATE_SHOOT; }
    const char* GetStateName() override { return "SHOOT"; }
    void Start(void* start) override;
    void Update() override;
    void _Update_Shoot();
    void _Update_GetUp();
    // The elevation added by running, turning to the goal and a shoulder at him, degrees.
    int GetShootAngleAdd() const;
    // The power bonus (per cent) from running, turning to the goal and strength.
    int GetShootSpeedAdd() const;
    void UpdateFakeShoot();
    void _UpdateSpeedAfterKeyFrame();

    int m_nPower = 0;
    int m_nCurl = 0;
    uint8_t m_nPhase = PHASE_KICK;
    uint8_t m_bCommented = 0;

private:
    void Strike();
    void Comment();
    // The end of the kick, or of the getting up.
    void End();
    int TargetOff() const;
};
