// Runs to a point. Player command 5.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

// Start record of a run: mode, gait (1 sprint), whether he turns by himself on the way, the point.
struct _RunToCmdParam {
    int nMode;
    int nGait;
    int bAutoTurn;
    M3DXVector3 vTarget;
};

class CPlayerCmd_RunTo : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_RUNTO; }
    // Not built yet: the steps of this command; the movement work.
    void UpdateCommand() override {}
};
