// Runs to a point. Player command 5.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

// Start record of a run: speed mode (0 by gait, 1 by speed), the gait (1 sprint, 2 jog, 3 walk,
// other run) or the speed, whether he turns by himself on the way, the point.
struct _RunToCmdParam {
    int nMode;
    int nGait;
    int bAutoTurn;
    M3DXVector3 vTarget;
};

class CPlayerCmd_RunTo : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_RUNTO; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;
    // A new point for the run under way.
    void ModifyDestination(const M3DXVector3& dest);

    _RunToCmdParam m_Param = {0, 0, 0, M3DXVector3()};
    int m_nStep = 0;
    int m_bFastRequest = 0;  // sprint or a speed above the run: taken once the stride has settled
};
