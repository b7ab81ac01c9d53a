// The player state "EMOTION" (id 26): celebrations, dejection, anger, poses, the injured player on
// the ground and the walk-off after a scene.
#pragma once
#include <cstdint>
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// The start record: the scene kind (1..17), the movement mode (0 walk to the destination in the motion
// block, 1 move along the direction, 2 the same slowing to a stop), the speed, the end tick (0 none).
struct _EmotionStartParam {
    uint8_t nKind;
    uint8_t nMode;
    int nSpeed;
    int nEndTick;
};

class CPlayerState_Emotion : public CPlayerState {
public:
    enum {
        WALK_BEHAVIOR = 1,
        DECSPEED_BEHAVIOR = 17,
        GET_UP_BEHAVIOR = 138,
        INJURE_BEHAVIOR = 209,
        GET_UP_DELAY = 15,
        PITCH_X = 0x20F00,
        PITCH_Z = 85760,
    };

    PLAYER_STATE GetState() override { return PLAYER_STATE_EMOTION; }
    const char* GetStateName() override { return "EMOTION"; }
    void Start(void* start) override;
    void Update() override;

    _EmotionStartParam m_Param = {0, 0, 0, 0};
    M3DXVector3 m_vStart;
    int m_nLength = 1;
    M3DXVector3 m_vSlowDown;  // taken off the velocity each tick
    int m_nMs = 0;
    int m_nTicks = 0;
    int m_bGettingUp = 0;
    int m_nGetUpTicks = 0;     // GET_UP's tick count - 5
    int m_nDecSpeedTicks = 0;  // DECSPEED's tick count - 1

private:
    int TickCount(int behavior) const;
    void UpdateAlong();
    void UpdateWalk();
    void HeadForDestination(int speed);
};
