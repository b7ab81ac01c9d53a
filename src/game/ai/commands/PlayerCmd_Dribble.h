// Carries the ball towards a point. Player command 10: "RUNTOWITHBALL" again after every touch until
// the point is reached or passed, or the ball is lost.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

// Start record: sprint flag and the point.
struct _DribbleCmdParam {
    int bSprint;
    M3DXVector3 vDest;
};

class CPlayerCmd_Dribble : public CPlayerCommand {
public:
    enum { STEP_WAIT = 0, STEP_DRIBBLING = 1, STEP_DONE = 2, STEP_GIVEN_UP = 3 };

    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_DRIBBLE; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;
    // Changes the dribble under way (only while it is the current command).
    void ModifyDestination(const M3DXVector3& dest);
    void ModifyRunType(int sprint);

    _DribbleCmdParam m_Param = {0, M3DXVector3()};
    M3DXVector3 m_vStartDir;  // unit (4096) from where he started to the point
    int m_nStep = STEP_WAIT;

private:
    void Dribble();
};
