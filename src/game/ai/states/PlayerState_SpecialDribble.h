// The player state "SPECIALDRIBBLE" (id 16): the skill moves with the ball, each one animation long
// and scripted tick by tick: 140 the step-over run (CROSSING), 141 and 142 the flip-flap to either
// side, 143 and 144 the roulette, 145 the drag back.
#pragma once
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Start record: the move (140..145), a vector (for 145 the movement of the whole move), a spare word.
struct _SpecialDribbleStartParam {
    int nBehavior;
    M3DXVector3 vMove;
    int nWord;
};

class CPlayerState_SpecialDribble : public CPlayerState {
public:
    enum {
        MOVE_CROSSING = 140,
        MOVE_FLIP_FLAP_RIGHT = 141,
        MOVE_FLIP_FLAP_LEFT = 142,
        MOVE_ROULETTE_LEFT = 143,
        MOVE_ROULETTE_RIGHT = 144,
        MOVE_DRAG_BACK = 145
    };

    PLAYER_STATE GetState() override { return PLAYER_STATE_SPECIALDRIBBLE; }
    const char* GetStateName() override { return "SPECIALDRIBBLE"; }
    void Start(void* start) override;
    void Update() override;

    // Nobody else has the ball and it lies within reach along dir, at most 3840 high.
    bool CheckCanTouchBall(int reach, int dir) const;
    // A kind-12 kick to point, arriving with that speed.
    void SendBallToDest(const M3DXVector3& point, int speed);
    // The dribble's own touch along dir.
    void SendBallDribble(int dir);

    _SpecialDribbleStartParam m_Param = {};
    int m_nMove = 0;
    int m_nLength = 0;  // 50-ms ticks
    M3DXVector3 m_vBallTarget;
    int m_bKeepBall = 0;  // the flip-flap's last touch found the ball
    M3DXVector3 m_vHeld;  // the velocity the flip-flap takes up once he has stood
    int m_nElapsedMs = 0;
    int m_nTick = -1;  // the last tick acted on

private:
    void OnTick(int tick);
    void Finish();
    bool BreakOff(int tick);
    // The point n samples ahead at his velocity.
    M3DXVector3 Ahead(int n) const;
    M3DXVector3 Along(int len, int dir) const;
};
