// The player state "GK_SAVE" (id 20): the keeper's dive, catch, parry or fumble. He rises and moves
// to the save point until the contact frame and falls after it; inside the catch window his hands
// take the ball or it comes off his body; then he gets up (138) or stands up with the ball (164),
// chains another save, or hands over to the rush-out or to running with the ball.
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Start record: the way to the save point (y the height to rise) and the save's key-frame record,
// whose run frames the caller may have shortened.
struct _GKSaveStartParam {
    M3DXVector3 vMove;
    _PlayerKeyFrameInfo Info;
};

class CPlayerState_GK_Save : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_SAVE; }
    const char* GetStateName() override { return "GK_SAVE"; }
    void Start(void* start) override;
    void Update() override;

    void CalculateHandPosition();
    bool CanTouchBall() const;
    // Whether a ball moving v per frame comes out of his hands.
    bool IsOutOfHandNeeded(int v) const;
    void ProcessOutOfHand(int v);
    // Plays the ball off his hands (body 0) or body (1) by the save's table.
    void ProcessReflectBall(int v, int body);
    void ProcessCollideBody(int v);
    bool CheckCanBodyCollideBall(const M3DXVector3& a, const M3DXVector3& b) const;
    void CheckReflectBall();
    void CheckCollideWithBallOwner();

    _GKSaveStartParam m_Param = {};
    int m_nFrameCount = 0;  // 50-ms ticks of the move to the save point
    int m_nStartTick = 0;   // the tick the move begins
    int m_nEndTick = 0;
    M3DXVector3 m_vHand;  // engine units, on the pitch
    // Where the ball's way since the last update met the body in the last body test.
    mutable M3DXVector3 m_vMet;
    uint8_t m_bTouched = 0;
    uint8_t m_bAttackerHit = 0;
    CPlayer* m_pAttacker = nullptr;
    M3DXVector3 m_vVelocity;  // the move per 50 ms once it begins
    int m_nRiseSpeed = 0;     // height per 50 ms
    int m_nTurnRate = 0;      // angle per 50 ms while getting up
    int m_nTicks = 0;
    int m_nElapsedMs = 0;

private:
    int Behavior() const { return m_Param.Info.nBehavior; }
    void Catch(int v, bool shot, bool wasSaving);
    void UpdateMove();
    void KnockDown(CPlayer* attacker, int slide);
    bool Chain();
    void End();
    void Finish();
};
