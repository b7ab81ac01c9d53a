// The match ball. Every kick precomputes the whole coming flight as up to 300 samples 50 ms apart;
// each update only reads the position off that list by elapsed time, so what players and team AI
// predict with the look-ahead queries is what happens unless someone touches the ball.
// Built once with the match machinery; ResetStatus at every new match.
#pragma once
#include <cstdint>
#include <functional>
#include "game/ai/AIBase.h"
#include "game/ai/Bezier3D.h"
#include "m3d/M3DXVector3.h"

class CPlayer;
class CTeam;

// The kind of the current motion; 0 lies still or is held.
enum FOOTBALLSTATE {
    FOOTBALL_STILL = 0,
    FOOTBALL_DRIBBLE = 1,
    FOOTBALL_SHOOT = 2,
    FOOTBALL_LOBSHOOT = 3,
    FOOTBALL_PASS = 4,
    FOOTBALL_LONGPASS = 5,
    FOOTBALL_THROUGHPASS = 6,
    FOOTBALL_LONGPASS2 = 7,
    FOOTBALL_CROSS = 8,
    FOOTBALL_PASS2 = 10,
    FOOTBALL_REFLECT = 12,
    FOOTBALL_REFLECT_OVERHEAD = 13,
};

struct _FOOTBALL_FramePosInfo {
    int nFrame = -1;  // sample index, -1 none
    M3DXVector3 vPos;
};

struct _FOOTBALL_Rotation {
    uint16_t nAngle;
    uint16_t nTilt;
};

class CFootBall : public CAIBase {
public:
    enum { MAX_FRAME = 300, FRAME_MS = 50 };
    // Pitch landmarks, engine units.
    enum {
        GOAL_LINE_X = 135168,
        TOUCH_LINE_Z = 86016,
        HAND_LIMIT_X = 135068,
        FORBIDDEN_X_NEAR = 92160,
        FORBIDDEN_X_FAR = 136192,
        FORBIDDEN_Z = 50432,
    };

    CFootBall();
    virtual ~CFootBall() {}

    void ResetStatus();
    void UpdateBallInfo();
    // No effect on this device: the end-of-update hook of the ball has nothing to do.
    void UpdateBallInfo_AtEnd() {}
    void UpdateFootBallAnimationInfo();

    bool IsBallMoving() const { return m_nState != FOOTBALL_STILL; }
    CPlayer* GetCapture() const { return m_pCapturePlayer; }
    int GetTickTimeOffset() const;
    void GetBallStartPosition(M3DXVector3* out) const;
    void GetBallTargetPosition(M3DXVector3* out, int* frame) const;
    int GetTargetPointFrame() const { return m_nTargetFrame; }
    bool IsBallArriveTarget() const;
    void GetBallMovingToward(M3DXVector3* out) const;
    void GetBallCurrentDest(M3DXVector3* out, int* frame) const;
    bool IsBallArriveOutToParam() const;
    int GetFutureFramePos(float t, M3DXVector3* out) const;
    int GetFutureFramePos(int n, M3DXVector3* out) const { return GetFutureFramePos(static_cast<float>(n), out); }
    int GetBallInfoByHeight(int h, M3DXVector3* out, int* frame) const;
    int GetBallFrameByPositionShadow(int x, int z) const;
    int GetBallFrameByPositionShadowInCross(int z) const;
    void GetArriveEdgeInfo(int side, int limit, _FOOTBALL_FramePosInfo* info) const;
    bool IsBallInForbiddenZone(int side) const;

    // Starts a free flight of a kind (FOOTBALLSTATE) from start, as the kick builders end theirs: the
    // samples from sample 0, the first ground contact as the target, the last sample inside the pitch
    // as the destination. Velocity in engine units per sample (y < 0 rises), turn in degrees.
    void StartFreeFlight(int kind, const M3DXVector3& start, const M3DXVector3& velocity, int turn);
    // Appends a free flight from start with the given velocity (engine units per sample), its
    // horizontal direction turned by turn degrees, under the weather of the match.
    void CalFuturePhysicalInfo(const M3DXVector3& start, const M3DXVector3& velocity, int turn);
    void CalculateReachOutToParamFrameIndex();
    static void lineInterpolation(M3DXVector3* samples, int a, int b);
    static M3DXVector3 SwapVecter3ZY(const M3DXVector3& v) { return M3DXVector3(v.x, v.z, v.y); }
    static bool IsInsidePitch(const M3DXVector3& v);

    // The kick entry, capture, goal and out-of-play rules (FootBall_Kicks.cpp, FootBall_Capture.cpp).
    // kind is a FOOTBALLSTATE; (x, z) the point on the ground; c..f by kind (see the builders).
    void SetBallOutTo(int kind, int x, int z, int c, int d, int e, int f);
    // The builders, one a kind, called by the entry only: they precompute the whole flight.
    void SetBallOutTo_Dribble(int x, int z, int unused, int power);
    // power 0..100, elevation degrees, power bonus percent, curl; again 1 for the re-aimed second pass.
    void SetBallOutTo_Shoot(int x, int z, int power, int elevation, int bonus, int curl, int again);
    void SetBallOutTo_LobShoot(int x, int z, int power, int unused, int curl);
    void SetBallOutTo_Pass(int x, int z);
    // Extra height, the two curve angles in degrees, kicked by the keeper.
    void SetBallOutTo_LongPass(int x, int z, int height, int angle1, int angle2, bool keeper);
    void SetBallOutTo_ThroughPass(int x, int z, int team, int player);
    // Start speed (0 worked out), speed at the point, samples to the point, start vertical speed.
    void SetBallOutTo_Reflect(int x, int z, int speed, int endSpeed, int samples, int vertical);
    // Start speed (0 worked out), speed at the point, the height to reach.
    void SetBallOutTo_Reflect_OverHead(int x, int z, int speed, int endSpeed, int height);
    // The flight of a shot (lob false) or a lob; reaim(i) may build the shot again and answer true.
    void FlyStrike(bool lob, M3DXVector3 way, int speed, int side, int lift, int curl,
                   const std::function<bool(int)>& reaim);
    // The kicker: the owner, else the last owner.
    CPlayer* GetKicker() const;
    // p holds the ball in his hands (a keeper's catch, a thrower) and owns it.
    void SetCapture(CPlayer* p);
    void ReleaseCapture();
    // Places the ball still at (x, 0, z) for a restart.
    void PutDownFootball(int x, int z);
    // The last to touch the ball: the owner, else the last owner; null before anybody has.
    CPlayer* GetLastToucher() const;
    // The side a throw-in, goal kick or corner goes to: the toucher's opponent (side 0 without one).
    CTeam* GetKickTeam() const;
    static bool IsInGoalVolume(const M3DXVector3& p);
    // The woodwork, then the nets and the boards; 1 when the woodwork was hit.
    int JudgeEnvironmentReflect();
    void UpdateGoalInfo();
    void Goal();
    void UpdateMatchStateByBall();
    // Where the line through a and b meets the goal mouth's plane at the end a lies towards.
    static void GetBallPassPoint(const M3DXVector3& a, const M3DXVector3& b, M3DXVector3* out);
    int JudgeWoodwork();
    // Net test of the goal at +x (side 0) or -x (side 1); 1 on a hit.
    int ImpactDetect_GoalGate(int side);
    // Board test; 1 on a hit.
    int ImpactDetect_Adv();
    // Rebound off the frame or a board: a free flight from position with velocity per sample (null:
    // the current position, no speed).
    void SetBallOutTo_Reflect_Hit(const M3DXVector3* position, const M3DXVector3* velocity);
    // The soft rebound out of a net, worked in 32.32 fixed point.
    void SetBallOutTo_Reflect_Net(const M3DXVector3& start, const M3DXVector3& velocity);

    // While precomputing: the destination becomes the last sample inside the pitch.
    void CheckDestination(int i);
    // Sample i of a precomputed flight: its place and spin, then the destination check.
    void WriteSample(int i, const M3DXVector3& at, int rot, int tilt = 0) {
        m_Rotation[i] = {static_cast<uint16_t>(rot), static_cast<uint16_t>(tilt)};
        m_FramePos[i] = at;
        CheckDestination(i);
    }
    void FinishDestination();
    int GetWeather() const;

    int m_nKickParam[4] = {};           // x, z, c, d of the last kick
    int m_nRotAngle = 0;                // u16 angle, rendering
    int m_nKickDir = 0;                 // u16 angle of the kick's horizontal direction
    int m_nRotTilt = 0;                 // rotation-axis tilt
    M3DXVector3 m_vRenderPos;           // render units (engine >> 4)
    M3DXVector3 m_FramePos[MAX_FRAME];  // samples, engine units, 50 ms apart
    M3DXVector3 m_BezierPoint[4];
    M3DXVector3 m_vBezierEndVel;
    CBezier3D m_Bezier[10];
    int m_nCurFrame = 0;     // sample the ball is at (while precomputing: being written)
    int m_nTimeInFrame = 0;  // ms since the current sample, 0..49
    int m_nFrameCount = 0;   // valid samples, 0..300
    _FOOTBALL_Rotation m_Rotation[MAX_FRAME] = {};
    M3DXVector3 m_vTargetPos;
    int m_nTargetFrame = 0;
    M3DXVector3 m_vDestPos;
    int m_nDestFrame = -1;  // -1 not yet known
    int m_nOutToFrame = 0;
    M3DXVector3 m_vPos;  // engine units
    M3DXVector3 m_vPrevPos;
    M3DXVector3 m_vVelocity;  // engine units per update
    int m_bCaptured = 0;
    uint8_t m_nState = FOOTBALL_STILL;  // FOOTBALLSTATE
    int m_nKickCount = 0;
    uint32_t m_nGoalHistory = 0;  // one bit per update, newest in bit 0
    CPlayer* m_pCapturePlayer = nullptr;
    int m_bHeader = 0;
};
