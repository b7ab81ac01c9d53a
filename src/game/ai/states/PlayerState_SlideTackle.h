// The player state "SLIDETACKLE" (id 17): a slide along the ground at the ball, or, without a
// record (the human's slide key), at where the ball will be eight samples on. Within the contact
// window a ball in reach is knocked away; an owner in the way is brought down.
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "game/ai/states/PlayerState_Tackle.h"

class CPlayerState_SlideTackle : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_SLIDETACKLE; }
    const char* GetStateName() override { return "SLIDETACKLE"; }
    void Start(void* start) override;
    void Update() override;

    // The slide's own ball test: the ball free, in the height band and near the point reach ahead.
    int CheckCanCollideBall(int reach, int direction, int lowest, int highest) const;
    // Knocks the ball (kind 12) distance along the 16-step direction.
    void SendBallReflect(int distance, int direction);
    bool IsBallHoldByGK() const;

    _TackleStartParam m_Param = {};
    _PlayerKeyFrameInfo m_Info = {};
    int m_nEndTick = 0;
    int m_nElapsedMs = 0;
    int m_nTicks = 0;
    int m_nFacingStep = 0;  // angle per 50-ms tick before the contact
    uint8_t m_bTouched = 0;
    uint8_t m_bHit = 0;
    CPlayer* m_pTarget = nullptr;  // the opponent who had the ball at the start

private:
    int Reach() const;
    int SideStep() const;  // the slide's lean: -1 left (148), 1 right (149), else 0
    void TouchBall();
    void HitBody();
    void End();
};
