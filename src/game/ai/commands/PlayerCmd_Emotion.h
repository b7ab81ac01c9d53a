// Celebrates, laments or walks off after a scene. Player command 20.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

// The command's start record: the scene kind (1..17, as the "EMOTION" state reads it), the duration
// in frames (below 1 none) and a target point (x and z both -1 none).
struct _EmotionParam {
    int nType;
    int nDuration;
    M3DXVector3 vTarget;
};

class CPlayerCmd_Emotion : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_EMOTION; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = 0;
    _EmotionParam m_Param = {0, 0, M3DXVector3(-1, 0, -1)};
    int m_nMode = 0;   // the state's movement mode: 0 walk to the target, 2 in place slowing down
    int m_nSpeed = 0;  // the state's speed parameter
    int m_nFrames = 0;
};
