#include "game/ai/commands/PlayerCmd_GetBall.h"
#include <climits>
#include <cstdint>
#include <cstdlib>
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_RunOn.h"
#include "game/ai/states/PlayerState_RunTo.h"
#include "game/ai/states/PlayerState_TurnOn.h"
#include "system/MathKV.h"

namespace {

const int kNearPoint = 6400;     // a point this near is reached at a jog
const int kHighCross = 3800;     // a cross, or a human charging a kick, meets the ball higher
const int kHigh = 3000;          // the height an air ball is first met at
const int kLongPassMargin = 6;   // samples an air ball leaves for the jump and the touch
const int kDefenderUndo = 5000;  // a defender's move on a high ball smaller than this is undone
const int kBackOff = 600;        // a sprint onto an air ball ends this short of the point
const int kOffLine = 600;        // off the ground pass's line by more than this, he steps back onto it
const int kRunAtFar = 9600;      // a computer runs toward A only from farther than this
const int kLongLine = 128;       // ... and only on a ball line longer than this many 256-units
const int kOffFirstLine = 1400;  // ... and only when the ball left its first line by this much
const int kReceiverMargin = 2400;

M3DXVector3 Ground(const M3DXVector3& v) { return M3DXVector3(v.x, 0, v.z); }
int Len(const M3DXVector3& v) { return CVectorHelper::Distance(v.x, v.z); }
// Samples needed for a way at a speed; a player without that speed never makes it.
int Ticks(int len, int speed) { return speed > 0 ? len / speed : (len == 0 ? 0 : INT_MAX / 4); }
int64_t Dist2(const M3DXVector3& a, const M3DXVector3& b) {
    int64_t dx = int64_t(a.x) - b.x, dz = int64_t(a.z) - b.z;
    return dx * dx + dz * dz;
}

bool IsAirBall(int bs) {
    return bs == FOOTBALL_LONGPASS || bs == FOOTBALL_LONGPASS2 || bs == FOOTBALL_CROSS || bs == 9 ||
           bs == FOOTBALL_REFLECT || bs == FOOTBALL_REFLECT_OVERHEAD;
}

}  // namespace

// ---- The ball line ----

void CPlayerCmd_GetBall::CalculateShadowPoint(M3DXVector3& out, const M3DXVector3& a, const M3DXVector3& b,
                                              const M3DXVector3& p) {
    CVectorHelper::CalculateShadowPoint(out, a, b, p);
}

void CPlayerCmd_GetBall::CalculateShadowPointSideInfo(_BallTrack* t) {
    t->nSide = CVectorHelper::CalculateShadowPointSideInfo(t->A, t->B, t->S);
}

void CPlayerCmd_GetBall::GetBallTrack(_BallTrack* t) {
    CFootBall* ball = m_pFootBall;
    M3DXVector3 dest;
    ball->GetBallCurrentDest(&dest, nullptr);
    int bs = ball->m_nState;
    if (bs == FOOTBALL_PASS || bs == FOOTBALL_THROUGHPASS) {
        t->nKind = 0;
        t->A = ball->m_vPos;
    } else if (IsAirBall(bs)) {
        t->nKind = 1;
        int h = bs == FOOTBALL_CROSS || m_bPower ? kHighCross : kHigh;
        if (!ball->GetBallInfoByHeight(h, &t->A, nullptr)) t->A = ball->m_vPos;
    } else {
        t->nKind = 2;
        t->A = t->B = t->S = Ground(dest);
        t->nSide = 0;
        return;
    }
    t->A = Ground(t->A);
    t->B = Ground(dest);
    CalculateShadowPoint(t->S, t->A, t->B, Ground(m_pStatus->vPos));
    t->S.y = 0;
    CalculateShadowPointSideInfo(t);
}

// ---- Reach tests ----

int CPlayerCmd_GetBall::CheckPossiblityOfShortPassDestination(const M3DXVector3& p, int n) const {
    const _PlayerStatus& st = *m_pStatus;
    int L = Len(p - st.vPos);
    int t2 = Ticks(L, st.nJogSpeed), t3 = Ticks(L, st.nRunSpeed), t4 = Ticks(L, st.nSprintSpeed);
    int d = std::abs(CVectorHelper::DirDiff(st.nDirection, st.nBallDir));
    if ((t2 + d < n && L <= kNearPoint) || t2 == 0) return STYLE_JOG;
    if (t3 < n || t3 == 0) return STYLE_RUN;
    if (t4 < n || t4 == 0) return STYLE_SPRINT;
    return STYLE_NONE;
}

int CPlayerCmd_GetBall::CheckPossiblityOfLongPassDestination(const M3DXVector3& p, int n) const {
    const _PlayerStatus& st = *m_pStatus;
    int L = Len(p - st.vPos);
    int m = n - kLongPassMargin;
    if (Ticks(L, st.nJogSpeed) < m && L <= kNearPoint) return STYLE_JOG;
    if (Ticks(L, st.nRunSpeed) < m) return STYLE_RUN;
    if (Ticks(L, st.nSprintSpeed) < m) return STYLE_SPRINT;
    return STYLE_NONE;
}

int CPlayerCmd_GetBall::GetRunLineToBallLineAngle(const M3DXVector3& p) const {
    M3DXVector3 run = p - m_pStatus->vPos, line = m_BallTrack.B - m_BallTrack.A;
    int d = std::abs(CVectorHelper::DegreeDiff(CVectorHelper::DegreeFromCoordinate(run.x, run.z),
                                               CVectorHelper::DegreeFromCoordinate(line.x, line.z)));
    if (d <= 8192) return -2;
    if (d <= 10921) return -1;
    return 0;
}

int CPlayerCmd_GetBall::FramesTo(const M3DXVector3& p) const {
    return m_pFootBall->GetBallFrameByPositionShadow(p.x, p.z) - m_pFootBall->m_nCurFrame;
}

// ---- Choosing the point ----

void CPlayerCmd_GetBall::FindBallTrack0Dest(M3DXVector3* out, int* style, int* frames) {
    const _BallTrack& t = m_BallTrack;
    const M3DXVector3 pos = Ground(m_pStatus->vPos);
    CFootBall* ball = m_pFootBall;
    M3DXVector3 P = t.nSide == -1 ? t.A : t.nSide == 1 ? t.B : t.S;
    int s = STYLE_NONE;
    if (ball->m_nState == FOOTBALL_THROUGHPASS) {
        // Run onto the point the pass was played to.
        P = M3DXVector3(ball->m_nKickParam[0], 0, ball->m_nKickParam[1]);
        GetPerfectShortPassDes(P, FramesTo(P), &P);
        s = STYLE_SPRINT;
    } else {
        s = CheckPossiblityOfShortPassDestination(P, FramesTo(P));
        if (s == STYLE_NONE) {
            // Too late for the shadow point: blend toward where the ball ends, an eighth, then a quarter.
            auto blend = [&](const M3DXVector3& q, int keep, int of) {  // q's keep/of, B's rest
                M3DXVector3 w = q - pos, b = t.B - pos;
                return pos + M3DXVector3(w.x * keep / of, 0, w.z * keep / of) + M3DXVector3(b.x / of, 0, b.z / of);
            };
            auto fits = [&](const M3DXVector3& q) {
                return CheckPossiblityOfShortPassDestination(q, FramesTo(q)) != STYLE_NONE ||
                       GetRunLineToBallLineAngle(q) != 0;
            };
            M3DXVector3 P1 = blend(P, 7, 8);
            M3DXVector3 P2 = blend(P1, 3, 4);
            if (fits(P1)) {
                P = P1, s = STYLE_RUN;
            } else if (fits(P2)) {
                P = P2, s = STYLE_RUN;
            } else {
                P = t.B;
                int n = ball->m_nFrameCount - ball->m_nCurFrame - 1;
                s = CheckPossiblityOfShortPassDestination(P, n);
                if (s == STYLE_NONE) s = STYLE_RUN;
                m_vPoint = P;
                m_nRunStyle = s;
                CaliberateGoDestination();
                *out = m_vPoint, *style = s, *frames = n;
                return;
            }
        }
    }
    m_vPoint = Ground(P);
    m_nRunStyle = s;
    CaliberateGoDestination();
    *out = m_vPoint, *style = s, *frames = FramesTo(m_vPoint);
}

int CPlayerCmd_GetBall::GetPerfectShortPassDes(M3DXVector3 p, int n, M3DXVector3* out) const {
    CFootBall* ball = m_pFootBall;
    const _PlayerStatus& st = *m_pStatus;
    if (n <= 0) {
        p = Ground(ball->m_vPos);
        n = 0;
    }
    M3DXVector3 w = p - st.vPos;
    int L = Len(w);
    int t2 = Ticks(L, st.nJogSpeed), t3 = Ticks(L, st.nRunSpeed), t4 = Ticks(L, st.nSprintSpeed);
    int f = std::abs(CVectorHelper::DirDiff(st.nDirection, CVectorHelper::DirFromCoordinate(w.x, w.z)));
    *out = p;
    if (t2 < n && L <= kNearPoint) return STYLE_JOG;
    if (t3 + f <= n) return STYLE_RUN;
    if (t4 + f <= n) return STYLE_SPRINT;
    // Not in time for the point: meet the ball where a sprint and half the turn reach it.
    int h = f / 2, k = t4 + h;
    ball->GetFutureFramePos(k, out);
    int g = Ticks(Len(*out - st.vPos), st.nSprintSpeed);
    if (g + h >= k) ball->GetFutureFramePos(g + h, out);
    out->y = 0;
    return STYLE_SPRINT;
}

void CPlayerCmd_GetBall::FindBallTrack1Dest(M3DXVector3* out, int* style, int* frames) {
    const _BallTrack& t = m_BallTrack;
    CFootBall* ball = m_pFootBall;
    int bs = ball->m_nState;
    M3DXVector3 P = t.A;
    if (bs == FOOTBALL_REFLECT || bs == FOOTBALL_REFLECT_OVERHEAD) P = t.nSide == -1 ? t.A : t.nSide == 1 ? t.B : t.S;
    int n = FramesTo(P);
    if (n < 0) {
        ball->GetFutureFramePos(5, &P);
        P.y = 0;
        n = 5;
    }
    int c = CheckPossiblityOfLongPassDestination(P, n);
    CPlayer* last = m_pPlayer->m_pShareStatus ? m_pPlayer->m_pShareStatus->pLastBallOwner : nullptr;
    int s;
    if (last && last->m_pMyTeam != m_pPlayer->m_pMyTeam) {
        if (c == STYLE_NONE) n = GetPerfectLongtPassDes(&P);
        s = STYLE_RUN;
    } else if (bs == FOOTBALL_CROSS) {
        s = c == STYLE_JOG ? STYLE_JOG : STYLE_SPRINT;
    } else if (c != STYLE_NONE) {
        s = c;
    } else {
        n = GetPerfectLongtPassDes(&P);
        s = CheckPossiblityOfLongPassDestination(P, n);
        if (s == STYLE_NONE) s = STYLE_RUN;
    }
    if (n == 0) P = ball->m_vPos;
    m_vPoint = Ground(P);
    m_nRunStyle = s;
    CaliberateGoDestination();
    *out = m_vPoint, *style = s, *frames = n;
}

int CPlayerCmd_GetBall::GetPerfectLongtPassDes(M3DXVector3* p) const {
    CFootBall* ball = m_pFootBall;
    int cur = ball->m_nCurFrame;
    for (int i = ball->GetBallFrameByPositionShadow(p->x, p->z); i < ball->m_nFrameCount - 1; ++i) {
        M3DXVector3 q;
        ball->GetFutureFramePos(i - cur, &q);
        *p = Ground(q);
        if (i - cur > Ticks(Len(*p - m_pStatus->vPos), m_pStatus->nSprintSpeed)) return i - cur;
    }
    return ball->m_nFrameCount - 1;
}

bool CPlayerCmd_GetBall::IsPointOutOfBound(const M3DXVector3& p, int* region) {
    bool east = p.x > BOUND_X, west = p.x < -BOUND_X, north = p.z<-BOUND_Z, south = p.z> BOUND_Z;
    int r = REGION_INSIDE;
    if (north)
        r = east ? 1 : west ? 7 : 0;
    else if (south)
        r = east ? 3 : west ? 5 : 4;
    else if (east)
        r = 2;
    else if (west)
        r = 6;
    if (region) *region = r;
    return r != REGION_INSIDE;
}

bool CPlayerCmd_GetBall::GetIntersectVector(M3DXVector3* out, const M3DXVector3& p1, const M3DXVector3& p2, int xLine,
                                            int zLine) {
    const int none = 0x7FFFFFFF;  // the helpers' answer for a line running along the boundary
    bool found = false;
    if (zLine) {
        int x = CVectorHelper::CalculateIntersectXByLine(p1.x, p1.z, p2.x, p2.z, zLine);
        if (x != none) *out = M3DXVector3(x, 0, zLine), found = true;
    }
    if (xLine) {
        int z = CVectorHelper::CalculateIntersectYByLine(p1.x, p1.z, p2.x, p2.z, xLine);
        M3DXVector3 q(xLine, 0, z);
        if (z != none && (!found || Dist2(q, p1) < Dist2(*out, p1))) *out = q, found = true;
    }
    return found;
}

int CPlayerCmd_GetBall::CaliberateGoDestination() {
    const _BallTrack& t = m_BallTrack;
    int region = REGION_INSIDE;
    if (!IsPointOutOfBound(m_vPoint, &region) || (t.A.x == t.B.x && t.A.z == t.B.z)) return 0;
    // clang-format off
    static const int kLines[8][2] = {  // x line, z line of each region (0 none)
        {0, -BOUND_Z}, {BOUND_X, -BOUND_Z}, {BOUND_X, 0}, {BOUND_X, BOUND_Z},
        {0, BOUND_Z}, {-BOUND_X, BOUND_Z}, {-BOUND_X, 0}, {-BOUND_X, -BOUND_Z},
    };
    // clang-format on
    M3DXVector3 from = t.A;
    if ((region == 2 || region == 6) && t.A.x == m_vPoint.x) from = t.B;
    M3DXVector3 at;
    if (GetIntersectVector(&at, from, m_vPoint, kLines[region][0], kLines[region][1])) m_vPoint = at;
    return 1;
}

void CPlayerCmd_GetBall::GetFavoriteDestinationAndRunStyle() {
    M3DXVector3 point;
    int style = STYLE_NONE, n = 0;
    if (m_BallTrack.nKind == 0) {
        FindBallTrack0Dest(&point, &style, &n);
        DoRunAction_ShortPass(point, style, n);
    } else if (m_BallTrack.nKind == 1) {
        FindBallTrack1Dest(&point, &style, &n);
        DoRunAction_LongPass(point, style, n);
    } else {
        m_vPoint = m_BallTrack.S;
        m_nRunStyle = STYLE_NONE;
        CaliberateGoDestination();
        TurnToBall_BeforeRun();
    }
}

// ---- Moving ----

void CPlayerCmd_GetBall::StartRun(int mode, int arg, int autoTurn, const M3DXVector3& dest) {
    _RunToStartParam run = {mode, arg, autoTurn, Ground(dest), 0};
    m_pPlayer->SetState(PLAYER_STATE_RUNTO, &run);
}

void CPlayerCmd_GetBall::Stop() {
    m_pStatus->nTargetSpeed = 0;
    m_pStatus->vVelocity = M3DXVector3();
}

void CPlayerCmd_GetBall::StartTurn(int direction) {
    _TurnOnStartParam turn = {direction & 15, 0, 0};
    m_pPlayer->SetState(PLAYER_STATE_TURNON, &turn);
}

void CPlayerCmd_GetBall::StartWait() { m_pPlayer->SetState(PLAYER_STATE_WAIT, nullptr); }

void CPlayerCmd_GetBall::DoRunAction_ShortPass(const M3DXVector3& point, int style, int n) {
    m_nStep = STEP_RUN_GROUND;
    if (style == STYLE_JOG) {
        StartRun(RUNTO_BY_SPEED, m_pStatus->nJogSpeed, 0, point);
    } else if (m_pFootBall->m_nState == FOOTBALL_THROUGHPASS) {
        // The run counts against the ball's own samples: arrive with the ball.
        StartRun(RUNTO_BY_FRAME, m_pFootBall->m_nCurFrame + n, 1, point);
    } else {
        StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, point);
    }
}

void CPlayerCmd_GetBall::DoRunAction_LongPass(M3DXVector3 point, int style, int n) {
    m_nStep = STEP_RUN_AIR;
    CFootBall* ball = m_pFootBall;
    const _PlayerStatus& st = *m_pStatus;
    if (style == STYLE_JOG) {
        StartRun(RUNTO_BY_SPEED, st.nJogSpeed, 0, point);
    } else if (style == STYLE_SPRINT) {
        int arrive;
        M3DXVector3 way = point - st.vPos;
        if (ball->m_nState == FOOTBALL_CROSS) {
            arrive = MathKV::Random(0, 10) < 3 ? n + 1 : n - 2;
        } else {
            int wayDir = CVectorHelper::DirFromCoordinate(way.x, way.z);
            int ballDir = CVectorHelper::DirFromCoordinate(ball->m_vVelocity.x, ball->m_vVelocity.z);
            arrive = std::abs(CVectorHelper::DirDiff(wayDir, ballDir)) >= 4 ? n - 12 : n - 2;
        }
        if (Len(way) != 0) {
            CVectorHelper vh;
            point = point - vh.Vec3FromCoordinateAndLen(kBackOff, way.x, way.z);
        }
        StartRun(RUNTO_BY_FRAME, ball->m_nCurFrame + arrive, 1, point);
    } else if (ball->m_nState == FOOTBALL_LONGPASS2) {
        StartRun(RUNTO_FOLLOW_PASS, 0, 1, point);
    } else {
        StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, point);
    }
}

void CPlayerCmd_GetBall::DoRunAction_Other(const M3DXVector3& point) {
    m_nStep = STEP_RUN_OTHER;
    StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, point);
}

void CPlayerCmd_GetBall::TraceBall() {
    m_nStep = STEP_TRACE;
    StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, m_pFootBall->m_vPos);
}

void CPlayerCmd_GetBall::StartRunAfterTurn() {
    if (m_BallTrack.nKind == 0)
        DoRunAction_ShortPass(m_vPoint, m_nRunStyle, 1);
    else if (m_BallTrack.nKind == 1)
        DoRunAction_LongPass(m_vPoint, m_nRunStyle, 1);
    else
        DoRunAction_Other(m_vPoint);
}

void CPlayerCmd_GetBall::TurnToBall_BeforeRun() {
    m_nStep = STEP_TURN_BEFORE;
    if (m_pStatus->nDirection == m_pStatus->nBallDir) {
        StartRunAfterTurn();
        return;
    }
    Stop();
    StartTurn(m_pPlayer->GetBestDirTurnToBall());
}

bool CPlayerCmd_GetBall::CheckWhetherCanTurnToBall(int d) const {
    CFootBall* ball = m_pFootBall;
    int k = d <= 1 ? 2 : d <= 5 ? 8 : 10;
    if (ball->m_nState == FOOTBALL_LONGPASS || ball->m_nState == FOOTBALL_CROSS) k += 6;
    M3DXVector3 q;
    ball->GetFutureFramePos(k, &q);
    return CVectorHelper::CalculateShadowPointSideInfo(Ground(ball->m_vPos), Ground(q), Ground(m_pStatus->vPos)) == 1;
}

void CPlayerCmd_GetBall::TurnToBall_AfterRun() {
    m_nStep = STEP_TURN_AFTER;
    const _PlayerStatus& st = *m_pStatus;
    if (st.nDirection == st.nBallDir) {
        RunOnBallLine();
        return;
    }
    int diff = CVectorHelper::DirDiff(st.nDirection, st.nBallDir);
    if (CheckWhetherCanTurnToBall(std::abs(diff))) {
        Stop();
        StartTurn(m_pPlayer->GetBestDirTurnToBall());
        return;
    }
    // No time for the whole turn: half of it, the same half he then turns.
    int half = diff >> 1;
    if (CheckWhetherCanTurnToBall(std::abs(half))) {
        Stop();
        StartTurn(st.nDirection + half);
        return;
    }
    m_nStep = STEP_NO_TIME_TURN;
    Stop();
    StartWait();
}

void CPlayerCmd_GetBall::RunOnBallLine() {
    m_nStep = STEP_ON_LINE;
    Stop();
    UpdateOnBallLine();
}

void CPlayerCmd_GetBall::UpdateOnBallLine() {
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    const _PlayerStatus& st = *m_pStatus;
    const _BallTrack& t = m_BallTrack;
    M3DXVector3 pos = Ground(st.vPos), at = Ground(ball->m_vPos);
    if (CVectorHelper::IsPointBetweenTwoPoints(at, pos, t.B) || !ball->IsBallMoving()) {
        TraceBall();
        return;
    }
    if (p->m_pInput) {
        int h = p->m_pInput->GetHoldDirection();
        if (h < 0 || !CVectorHelper::DirDiffAbsIn(1, h, st.nBallDir)) {
            StartWait();
            return;
        }
        int rc = CVectorHelper::CalculateShadowPointSideInfo(t.A, t.B, pos);
        _RunOnStartParam run = {-1, M3DXVector3(),        p->m_pInput->IsKeyHold(CInput::KEY_SPRINT) ? 1 : 0,
                                1,  rc == -1 ? pos : t.A, rc == 1 ? pos : t.B};
        M3DXVector3 line = t.B - t.A;
        int e = CVectorHelper::DirFromCoordinate(line.x, line.z);
        if (CVectorHelper::DirDiffAbsIn(2, h, e)) {
            // With the ball's travel: toward where it ends.
            if (rc == 1) {
                StartWait();
                return;
            }
            M3DXVector3 to = t.B;
            if (ball->m_nState == FOOTBALL_REFLECT || ball->m_nState == FOOTBALL_REFLECT_OVERHEAD)
                ball->GetBallCurrentDest(&to, nullptr);
            run.vDirection = Ground(to) - pos;
        } else if (CVectorHelper::DirDiffAbsIn(2, h, (e + 8) & 15)) {
            // Against it: toward the ball.
            if (rc == -1) {
                StartWait();
                return;
            }
            run.vDirection = at - pos;
        } else {
            StartWait();
            return;
        }
        p->SetState(PLAYER_STATE_RUNON, &run);
        return;
    }
    // The computer runs toward A only to win a race for a long ball the opponent is running onto.
    M3DXVector3 first = Ground(ball->m_FramePos[0]), foot;
    CVectorHelper::CalculateShadowPoint(foot, first, pos, at);
    int D = Len(at - foot);
    int s = CVectorHelper::CalculateShadowPointSideInfo(first, pos, at);
    CPlayer* r = p->GetOpTeamReceiver();
    bool race =
        r && r->m_Status.nTargetSpeed > r->m_Status.nJogSpeed && r->m_Status.nBallDist < st.nBallDist + kReceiverMargin;
    if (Len(t.A - pos) > kRunAtFar && (Len(t.B - t.A) >> 8) > kLongLine && (s != 0 || D >= kOffFirstLine) && race) {
        StartRun(RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, t.A);
        return;
    }
    StartWait();
}

// ---- Stops ----

bool CPlayerCmd_GetBall::IsBallOutOfBound() const { return IsPointOutOfBound(m_pFootBall->m_vPos, nullptr); }

bool CPlayerCmd_GetBall::IsStateRunTo() const {
    return m_pStatus->nState == PLAYER_STATE_RUNTO && m_pPlayer->m_pCurState;
}

bool CPlayerCmd_GetBall::StopCommandWhenBallOutOfBound() {
    if (!IsBallOutOfBound() || !IsStateRunTo()) return false;
    m_pPlayer->m_pCurState->SetComplete(true);
    return true;
}

bool CPlayerCmd_GetBall::StopCommandWhenBallTrackChanged() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (ss && ss->pLastBallOwner == p) return false;
    M3DXVector3 dest;
    m_pFootBall->GetBallCurrentDest(&dest, nullptr);
    if (dest.x == m_vStartDest.x && dest.z == m_vStartDest.z) return false;
    int running = m_nStep == STEP_ON_LINE ? PLAYER_STATE_WAIT : PLAYER_STATE_RUNTO;
    if (m_pStatus->nState != running || !p->m_pCurState) return false;
    p->m_pCurState->SetComplete(true);
    int t = p->GetTeamID();
    if (ss && t >= 0 && t <= 1) ss->pReceiver[t] = nullptr;
    return true;
}

// ---- The protocol ----

void CPlayerCmd_GetBall::Complete() {
    SetComplete(true);
    m_nStep = STEP_DONE;
}

void CPlayerCmd_GetBall::SetComplete(bool complete) {
    CPlayerCommand::SetComplete(complete);
    if (!complete) return;
    CPlayer* p = m_pPlayer;
    p->m_nCoachAction = 0;
    int t = p->GetTeamID();
    if (p->m_pShareStatus && t >= 0 && t <= 1) p->m_pShareStatus->pReceiver[t] = nullptr;
    // A human who took the ball in his stride runs on after it.
    static const int kRunningTraps[] = {2, 3, 35, 36, 72, 73, 75, 76, 201, 202, 203, 204, 205};
    if (p->m_pInput && m_pStatus->nState == PLAYER_STATE_TRAP && p->IsStateFinished()) {
        for (int b : kRunningTraps)
            if (m_pStatus->nBehavior == b) {
                p->SetState(PLAYER_STATE_INERTIA, nullptr);
                break;
            }
    }
}

void CPlayerCmd_GetBall::OnCancel() {
    CPlayerCommand::OnCancel();
    m_pPlayer->m_nCoachAction = 0;
}

void CPlayerCmd_GetBall::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CPlayer* owner = p->m_pShareStatus ? p->m_pShareStatus->pBallOwner : nullptr;
    if (owner && (owner->m_pMyTeam == p->m_pMyTeam || owner->m_Status.nBallDist < st.nBallDist)) {
        Complete();
        return;
    }
    m_nStep = STEP_CHOOSE;
    if (m_pFootBall) m_pFootBall->GetBallCurrentDest(&m_vStartDest, nullptr);
    st.bCoachPreset = 0;
    m_bPower = 0;
    m_nCountdown = 0;
    // A fast run toward the attacked goal goes on a little before he stops to choose.
    bool running = st.nState == PLAYER_STATE_RUNON || st.nState == PLAYER_STATE_RUNTO;
    bool forward = p->m_pMyTeam && (p->m_pMyTeam->GetAttackDirection() == 0 ? st.vVelocity.x < 0 : st.vVelocity.x > 0);
    if (running && st.nTargetSpeed > 0 && st.nTargetSpeed >= st.nRunSpeed && forward)
        m_nCountdown = 3000 / st.nTargetSpeed;
}

void CPlayerCmd_GetBall::UpdatePowerFlag() {
    m_bPower = 0;
    int bs = m_pFootBall->m_nState;
    CInput* in = m_pPlayer->m_pInput;
    if ((bs == FOOTBALL_LONGPASS || bs == FOOTBALL_CROSS) && in) {
        // Charging counts: he meets the ball higher with a kick on its way.
        int action = in->GetPowerGuage()->GetPendingAction();
        m_bPower = action == 1 || action == 2 || action == 4;
    }
}

void CPlayerCmd_GetBall::RefreshPoint() {
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    GetBallTrack(&m_BallTrack);
    M3DXVector3 point;
    int style = STYLE_NONE, n = 0;
    if (m_BallTrack.nKind == 0) FindBallTrack0Dest(&point, &style, &n);
    if (m_BallTrack.nKind == 1) FindBallTrack1Dest(&point, &style, &n);
    CPlayer* r = p->GetOpTeamReceiver();
    if (r && (r->m_Status.nState == PLAYER_STATE_TRAP || r->m_Status.nState == PLAYER_STATE_TURNONWITHBALL)) {
        // The opponent is already taking it: go where he takes it.
        m_vPoint = Ground(r->m_Status.vDest);
        if (IsStateRunTo()) {
            p->m_StateRunTo.ModifyDestination(m_vPoint);
            return;
        }
    } else {
        if (p->m_pMyTeam && p->m_pMyTeam->m_nAttackFlag == -1 && r && r->m_Status.nCommand == PLAYER_COMMAND_GETBALL) {
            // A defender aims one sample ahead of the point the opponent meets the ball at.
            int theirs = ball->GetBallFrameByPositionShadow(r->m_Status.vDest.x, r->m_Status.vDest.z);
            int mine = ball->GetBallFrameByPositionShadow(m_vPoint.x, m_vPoint.z);
            if (theirs < mine && ball->m_nCurFrame < theirs) {
                M3DXVector3 ahead;
                ball->GetFutureFramePos(theirs - ball->m_nCurFrame - 1, &ahead);
                ahead = Ground(ahead);
                bool high = ball->m_nState == FOOTBALL_LONGPASS || ball->m_nState == FOOTBALL_CROSS;
                if (!high || Len(ahead - m_vPoint) >= kDefenderUndo) m_vPoint = ahead;
            }
        }
        if (m_BallTrack.nKind == 0 || m_BallTrack.nKind == 1) {
            CaliberateGoDestination();
            // Only the point moves: the run keeps the gait and the turning its style chose.
            if (IsStateRunTo()) p->m_StateRunTo.ReplaceDestination(m_vPoint);
        }
    }
}

void CPlayerCmd_GetBall::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    _PlayerStatus& st = *m_pStatus;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (!ball || !ss || m_nStep == STEP_DONE) return;
    UpdatePowerFlag();
    if (m_nStep != STEP_CHOOSE) {
        RefreshPoint();
    }
    CPlayer* owner = ss->pBallOwner;
    CPlayerState* state = p->m_pCurState;
    int sid = st.nState;
    if (m_nStep == STEP_CHOOSE || m_nStep >= STEP_TURN_BEFORE) {
        if (owner) {
            Complete();
            return;
        }
    }
    switch (m_nStep) {
        case STEP_CHOOSE: {
            if (StopCommandWhenBallOutOfBound()) {
                Complete();
                return;
            }
            if (state && (sid == PLAYER_STATE_RUNON || sid == PLAYER_STATE_RUNTO)) {
                if (m_nCountdown < 1) state->SetComplete(true);
                m_nCountdown--;
            } else if (state && (sid == PLAYER_STATE_RUNTOWITHBALL || sid == PLAYER_STATE_TURNON)) {
                state->SetComplete(true);
            }
            if (!p->IsStateFinished()) return;
            GetBallTrack(&m_BallTrack);
            GetFavoriteDestinationAndRunStyle();
            CPlayer* r = p->GetOpTeamReceiver();
            if (p->m_pMyTeam && p->m_pMyTeam->m_nAttackFlag == -1 && r &&
                r->m_Status.nCommand == PLAYER_COMMAND_GETBALL) {
                int k = FramesTo(m_vPoint);
                int theirs = ball->GetBallFrameByPositionShadow(r->m_Status.vDest.x, r->m_Status.vDest.z);
                if (theirs > 0 && theirs < k) m_vPoint = Ground(r->m_Status.vDest);
            }
            return;
        }
        case STEP_RUN_AIR:
        case STEP_RUN_OTHER: {
            if (ball->m_nState == FOOTBALL_CROSS && ss->pLastKicker != p) {
                int n = FramesTo(m_vPoint);
                M3DXVector3 way = m_vPoint - st.vPos;
                int wayAngle = CVectorHelper::DegreeFromCoordinate(way.x, way.z);
                int e = std::abs(CVectorHelper::DegreeDiff(wayAngle, st.nBallAngle)) > 0x2000 ? 3 : 0;
                if (Ticks(Len(way), st.nSprintSpeed) < n - e - 7) {
                    // Early for the cross: wait for it rather than arrive too soon.
                    if (state && (sid == PLAYER_STATE_RUNTO || sid == PLAYER_STATE_RUNON)) {
                        state->SetComplete(true);
                        StartWait();
                    }
                    return;
                }
            }
        }
            [[fallthrough]];
        case STEP_RUN_GROUND: {
            if (StopCommandWhenBallOutOfBound() || StopCommandWhenBallTrackChanged()) {
                Complete();
                return;
            }
            if (owner) {
                if (p->IsStateFinished()) {
                    Complete();
                } else if (sid == PLAYER_STATE_RUNTO) {
                    state->SetComplete(true);
                    Complete();
                }
                return;
            }
            if (!p->IsStateFinished()) return;
            if (sid == PLAYER_STATE_RUNTO) {
                if (ball->m_nState == FOOTBALL_THROUGHPASS && m_nRunStyle <= STYLE_JOG)
                    RunOnBallLine();
                else
                    TurnToBall_AfterRun();
            } else if (sid != PLAYER_STATE_TURNON) {
                Complete();
            }
            return;
        }
        case STEP_TURN_BEFORE:
            if (StopCommandWhenBallOutOfBound()) {
                Complete();
                return;
            }
            if (p->IsStateFinished()) StartRunAfterTurn();
            return;
        case STEP_TURN_AFTER:
            if (StopCommandWhenBallOutOfBound()) {
                Complete();
                return;
            }
            if (p->IsStateFinished()) RunOnBallLine();
            return;
        case STEP_ON_LINE: {
            if (StopCommandWhenBallOutOfBound() || StopCommandWhenBallTrackChanged()) {
                Complete();
                return;
            }
            if (!p->IsStateFinished()) return;
            M3DXVector3 foot;
            CVectorHelper::CalculateShadowPoint(foot, Ground(ball->m_vPos), Ground(ball->m_vTargetPos),
                                                Ground(st.vPos));
            foot.y = 0;
            if (Len(foot - st.vPos) > kOffLine && sid == PLAYER_STATE_WAIT && ball->m_nState == FOOTBALL_PASS)
                StartRun(RUNTO_BY_SPEED, st.nJogSpeed, 0, foot);
            else
                UpdateOnBallLine();
            return;
        }
        case STEP_TRACE:
            if (StopCommandWhenBallOutOfBound()) {
                Complete();
                return;
            }
            // The run may have handed over to a reception; one that missed the ball is as finished as
            // the run, and nothing else would end the command while its last velocity carries him on.
            if (p->IsStateFinished()) Complete();
            return;
        case STEP_NO_TIME_TURN:
            if (StopCommandWhenBallOutOfBound() || !ball->IsBallMoving()) {
                Complete();
                return;
            }
            if (!p->IsStateFinished()) return;
            // Waiting is done in WAIT, which keeps watching the ball; a finished reception does not.
            if (sid != PLAYER_STATE_WAIT)
                Complete();
            else if (CVectorHelper::IsPointBetweenTwoPoints(Ground(ball->m_vPos), Ground(st.vPos), m_BallTrack.B))
                TraceBall();
            return;
        default: return;
    }
}
