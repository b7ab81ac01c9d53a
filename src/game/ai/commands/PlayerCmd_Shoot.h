// A shot at a point, dribbling after the ball first when it is not yet at his foot. Player command 14.
#pragma once
#include "game/ai/commands/PlayerCmd_Kick.h"

struct _ShootCmdParam {
    int nReceiverSlot;
    M3DXVector3 vTarget;
    int nPower;  // 0..100
};

class CPlayerCmd_Shoot : public CPlayerCmd_Kick {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SHOOT; }
    void OnCommand(void* start) override;
};
