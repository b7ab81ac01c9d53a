// Goes for a loose or passed ball. Player command 6. The ball's whole flight is known in advance, so the
// player does not chase it: he reads the flight as a line, picks a point on it he reaches before the
// ball, runs there, keeps correcting the point while the flight lasts, turns to the ball and holds on
// its line until it arrives. The movement states take the ball; the command ends when somebody owns it.
#pragma once
#include <limits>
#include "game/ai/PlayerCommand.h"
#include "m3d/M3DXVector3.h"

class CPlayer;
class CPlayerState;

// The ball's flight read as a line (height 0 throughout).
struct _BallTrack {
    M3DXVector3 A;  // where the player can first meet the ball
    M3DXVector3 B;  // where the flight ends: the ball's current destination
    M3DXVector3 S;  // the foot of the perpendicular from the player on A-B
    int nSide;      // -1 S before A, 1 beyond B, 0 between
    int nKind;      // 0 ground ball, 1 air ball, 2 other
};

class CPlayerCmd_GetBall : public CPlayerCommand {
public:
    // Run styles: the point reached in time at jog, at run or only at sprint speed; 0 not in time.
    enum { STYLE_NONE = 0, STYLE_JOG = 1, STYLE_RUN = 2, STYLE_SPRINT = 3 };
    // Steps of the command.
    enum {
        STEP_CHOOSE = 0,        // waiting for the current state to end, then choosing
        STEP_RUN_GROUND = 1,    // running to a point on a ground ball
        STEP_RUN_AIR = 2,       // running to a point on an air ball
        STEP_RUN_OTHER = 3,     // running to the end of any other flight
        STEP_TURN_BEFORE = 4,   // turning toward the ball before running
        STEP_TURN_AFTER = 5,    // turning toward the ball after the run
        STEP_ON_LINE = 6,       // standing or moving on the ball's line
        STEP_TRACE = 7,         // running straight at the ball
        STEP_NO_TIME_TURN = 8,  // waiting, no time to turn
        STEP_DONE = 9,
    };
    // Regions of a point outside the pitch's rectangle, clockwise from the -z side; -1 inside.
    enum { REGION_INSIDE = -1 };
    // The rectangle a chosen point is kept in: 256 beyond the goal lines, 512 beyond the touchlines.
    enum { BOUND_X = 135424, BOUND_Z = 86528 };

    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GETBALL; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;
    void SetComplete(bool complete) override;
    void OnCancel() override;

    // The ball line.
    void GetBallTrack(_BallTrack* track);
    static void CalculateShadowPoint(M3DXVector3& out, const M3DXVector3& a, const M3DXVector3& b,
                                     const M3DXVector3& p);
    static void CalculateShadowPointSideInfo(_BallTrack* track);

    // Choosing the point; frames (n) count samples from the current one.
    void GetFavoriteDestinationAndRunStyle();
    void FindBallTrack0Dest(M3DXVector3* out, int* style, int* frames);
    void FindBallTrack1Dest(M3DXVector3* out, int* style, int* frames);
    int CheckPossiblityOfShortPassDestination(const M3DXVector3& p, int n) const;
    int CheckPossiblityOfLongPassDestination(const M3DXVector3& p, int n) const;
    int GetPerfectShortPassDes(M3DXVector3 p, int n, M3DXVector3* out) const;
    int GetPerfectLongtPassDes(M3DXVector3* p) const;
    int GetRunLineToBallLineAngle(const M3DXVector3& p) const;
    int CaliberateGoDestination();
    static bool IsPointOutOfBound(const M3DXVector3& p, int* region);
    // The crossing of the line p1-p2 with the line x = xLine or z = zLine (0: no such line); with both,
    // the crossing nearer p1. False when the line runs along every line given.
    static bool GetIntersectVector(M3DXVector3* out, const M3DXVector3& p1, const M3DXVector3& p2, int xLine,
                                   int zLine);

    // Moving.
    void DoRunAction_ShortPass(const M3DXVector3& point, int style, int n);
    void DoRunAction_LongPass(M3DXVector3 point, int style, int n);
    void DoRunAction_Other(const M3DXVector3& point);
    void TraceBall();
    void TurnToBall_BeforeRun();
    void TurnToBall_AfterRun();
    bool CheckWhetherCanTurnToBall(int d) const;
    void RunOnBallLine();
    void UpdateOnBallLine();

    // Stops.
    bool IsBallOutOfBound() const;
    bool StopCommandWhenBallOutOfBound();
    bool StopCommandWhenBallTrackChanged();

    M3DXVector3 m_vStartDest;  // the ball's destination when the command started
    _BallTrack m_BallTrack = {};
    M3DXVector3 m_vPoint;  // the chosen point, engine units
    int m_nCountdown = 0;  // 50-ms steps he runs on before he stops to choose
    int m_nRunStyle = STYLE_NONE;
    unsigned char m_bPower = 0;  // a human charging a kick meets a high ball higher
    unsigned char m_nStep = STEP_CHOOSE;

private:
    void Complete();
    void StartRun(int mode, int arg, int autoTurn, const M3DXVector3& dest);
    void Stop();
    void StartTurn(int direction);
    void StartWait();
    void StartRunAfterTurn();
    // The samples from now until the ball's shadow passes p.
    int FramesTo(const M3DXVector3& p) const;
    void UpdatePowerFlag();
    void RefreshPoint();
    bool IsStateRunTo() const;
    // The steps of UpdateCommand; state and sid are the player's state as the update found it.
    void UpdateChoose(CPlayerState* state, int sid);
    bool WaitForCross(CPlayerState* state, int sid);
    void UpdateRun(CPlayerState* state, int sid, CPlayer* owner);
    void UpdateOnLine(int sid);
    void UpdateNoTimeTurn(int sid);
    // Samples needed for a way at a speed; a player without that speed never makes it.
    static int Ticks(int len, int speed) {
        return speed > 0 ? len / speed : (len == 0 ? 0 : std::numeric_limits<int>::max() / 4);
    }
};
