// The player state "GK_KICKOUT" (id 21): the keeper's throw or punt. He turns toward the target
// until the contact frame, releases or kicks the ball there and goes back to guarding.
#pragma once
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

class CPlayer;

enum GK_KICKOUT_KIND { GK_KICKOUT_PUNT = 0, GK_KICKOUT_LONG_THROW = 1, GK_KICKOUT_SHORT_THROW = 2 };

struct _GKKickOutStartParam {
    int nKind;            // GK_KICKOUT_KIND; a short throw chooses its target again at release
    CPlayer* pReceiver;   // or null
    M3DXVector3 vTarget;  // engine units
};

class CPlayerState_GK_KickOut : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_KICKOUT; }
    const char* GetStateName() override { return "GK_KICKOUT"; }
    void Start(void* start) override;
    void Update() override;

    _GKKickOutStartParam m_Param = {};
    _PlayerKeyFrameInfo m_Info = {};
    int m_nAngle = 0;     // 16-bit angle to the target
    int m_nTurnRate = 0;  // angle per update before the contact
    int m_nContactFrame = 0;
    int m_nEndTick = 0;
    int m_nElapsedMs = 0;
    int m_nTicks = 0;

private:
    void Release();
};
