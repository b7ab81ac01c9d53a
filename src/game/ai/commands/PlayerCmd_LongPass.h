// A long pass or, with type 1, a cross, dribbling after the ball first when it is not yet at his foot.
// Player command 13.
#pragma once
#include "game/ai/commands/PlayerCmd_Kick.h"

class CPlayer;

struct _LongPassCmdParam {
    CPlayer* pReceiver;  // may be null
    M3DXVector3 vTarget;
    int nType;  // 1 a cross, else a long pass
};

class CPlayerCmd_LongPass : public CPlayerCmd_Kick {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_LONGPASS; }
    void OnCommand(void* start) override;
};
