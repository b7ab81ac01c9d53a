// The player state "RUNTO" (id 5): runs to a point, turning first when it lies behind him, at a
// gait, a speed, or a speed that meets a moving ball.
#pragma once
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Speed modes of a run.
enum { RUNTO_BY_GAIT = 0, RUNTO_BY_SPEED = 1, RUNTO_FOLLOW_PASS = 2, RUNTO_CUT_PATH = 3, RUNTO_BY_FRAME = 4 };
// Gaits of mode 0.
enum { RUNTO_GAIT_SPRINT = 1, RUNTO_GAIT_JOG = 2, RUNTO_GAIT_WALK = 3 };

// Start record: speed mode, its argument (gait, speed or arrival sample), auto-turn, the point, and
// whether a change of the held direction ends the run.
struct _RunToStartParam {
    int nMode;
    int nArg;
    int bAutoTurn;
    M3DXVector3 vDest;
    int bDirChangeEnds;
};

class CPlayerState_RunTo : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_RUNTO; }
    const char* GetStateName() override { return "RUNTO"; }
    void Start(void* start) override;
    void Update() override;
    void ResumeState() override;
    void SetComplete(bool complete) override;

    const M3DXVector3& GetDestination() const { return m_Param.vDest; }
    void ModifyDestination(const M3DXVector3& dest);
    void ModifyDestination(const M3DXVector3& dest, int speed, int autoTurn, int flag);
    // Only the point changes; the speed and the way of running stay.
    void ReplaceDestination(const M3DXVector3& dest);
    void EnableAutoTurn(int on);

    _RunToStartParam m_Param = {};
    M3DXVector3 m_vStartPos;
    M3DXVector3 m_vRunDir;  // unit vector (4096)
    int m_bTurning = 0;
    int m_nInputDir = -1;

private:
    void DoAction();
    bool CheckNeedTurnTo() const;
    bool CheckNeedSlowDown();
    void DoTurnTo();
    void DoRunTo();
    void DeterminSpeedAndBehavior();
    void SpeedByGait(int gait);
    void SpeedBySpeed(int speed);
    void UpdateDirection();
    void CheckSpeedToFollowBall();
    void CheckSpeedToFollowBall2();
    void CheckSpeedToRunToDestAtLimitFrame();
    bool CheckArrival();
    int FrameDistance() const;
    int WayToDest() const;

    // WayToDest's last answer: it is asked several times an update with the player where he was.
    mutable int m_nWayX = 0, m_nWayZ = 0, m_nWay = 0;
    mutable bool m_bWayKnown = false;
};
