// Takes a throw-in. Player command 17.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

// The start record of the command and of the "THROWIN" state: the receiver's position index in the
// team (-1 none) and where the thrower stands (engine units; z below 1 for the -z touchline).
struct _ThrowInParam {
    int nReceiver;
    M3DXVector3 vPos;
};

class CPlayerCmd_ThrowIn : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_THROWIN; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = 0;
    _ThrowInParam m_Param = {-1, M3DXVector3()};
};
