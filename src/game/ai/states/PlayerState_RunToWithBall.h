// The player state "RUNTOWITHBALL" (id 9): the dribble. The player pushes the ball ahead with a
// dribble touch and runs after it; the dribble command starts the state again after each touch.
// A pass or shot command may hand it a preset action: it then only runs after the ball and the
// command decides when to kick.
#pragma once
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

class CPlayer;

// Start record.
struct _RunToWithBallStartParam {
    int bSprint;
    M3DXVector3 vDest;  // height forced to 0
    int bForceSprint;
    // The preset action: code (0 none; 2 short pass, 4 shot, or a long-pass code), value, target.
    int nAction;
    int nValue;
    M3DXVector3 vTarget;
    CPlayer* pTarget;
};

class CPlayerState_RunToWithBall : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNTOWITHBALL; }
    const char* GetStateName() override { return "RUNTOWITHBALL"; }
    void Start(void* start) override;
    void Update() override;
    void ResumeState() override;

    // The dribble touch toward dir; sprint -1 takes the state's flag.
    void SendBallDribble(int dir, int sprint);
    // The power of that touch, engine units of the dribble's distance scale.
    int DribblePower(int sprint) const;
    void ModifyDestination(const M3DXVector3& dest);
    // The way he wants to go: a human's cached direction (else his own), the computer's destination.
    int GetInputDirection() const;
    bool CheckNeedTurnWithBall();
    bool CheckNeedTurnToBall();
    bool CheckInAirAction();
    void DoRunToBall();

    _RunToWithBallStartParam m_Param = {};
    M3DXVector3 m_vStartPos;
    M3DXVector3 m_vDest;
    int m_bSprint = 0;
    int m_bStop = 0;  // the stop key was pressed

private:
    bool HumanWithoutPreset() const;
    bool SkillMovePending() const;
    void Sprint();
};
