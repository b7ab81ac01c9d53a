// The goalkeeper comes off his line: chooses once how to go at the ball (its owner, the fall point of
// a high ball, the crossing of its path, where it stops, or the ball itself) and steers his
// destination every update while he should still rush; GK_GUARDMOVE does the running. Player command
// 4; the start record is one int, 1 to go straight at the ball.
#pragma once
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

class CPlayerCmd_GK_RushOut : public CPlayerCommand {
public:
    enum {
        TOWARD_UNCHOSEN = 0,
        TOWARD_BALL_OWNER = 1,
        TOWARD_FALL_POINT = 2,
        TOWARD_INTERSECT_POINT = 3,
        TOWARD_BALL_STOP_POINT = 4,
        TOWARD_BALL = 5,
    };
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GK_RUSHOUT; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;
    void CheckTowardType();
    bool CheckWhetherGoonRushOut();
    void UpdateGuardDest_TowardBallOwner();
    void UpdateGuardDest_TowardFallPoint();
    void UpdateGuardDest_TowardIntersectPoint();
    void UpdateGuardDest_TowardBallStopPoint();
    void UpdateGuardDest_TowardBall();

    CPlayer* m_pBallOwner = nullptr;  // when the approach was chosen
    int m_nKickCount = 0;             // the ball's kicks then
    M3DXVector3 m_vStart, m_vEnd, m_vTarget;
    int m_nType = TOWARD_UNCHOSEN;
    int m_bAtOnce = 0;

private:
    void SetDest(const M3DXVector3& p);
};
