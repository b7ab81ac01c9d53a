// A ground pass to a team-mate, dribbling after the ball first when it is not yet at his foot. Player
// command 12.
#pragma once
#include "game/ai/PlayerState.h"
#include "game/ai/commands/PlayerCmd_Kick.h"

class CPlayer;

struct _ShortPassCmdParam {
    CPlayer* pReceiver;
    M3DXVector3 vTarget;
};

class CPlayerCmd_ShortPass : public CPlayerCmd_Kick {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SHORTPASS; }
    void OnCommand(void* start) override;

protected:
    bool EndsWith(int state) const override { return state == PLAYER_STATE_SHORTPASS; }
};
