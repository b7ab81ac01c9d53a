// Choosing the point a ball is met at: the flight read as a line, the reach tests of a ground and of
// an air ball, and the point kept inside the pitch.
#include <cstdint>
#include <cstdlib>
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_GetBall.h"

using ground::Ground;
using ground::Len;

namespace {

const int kNearPoint = 6400;    // a point this near is reached at a jog
const int kHighCross = 3800;    // a cross, or a human charging a kick, meets the ball higher
const int kHigh = 3000;         // the height an air ball is first met at
const int kLongPassMargin = 6;  // samples an air ball leaves for the jump and the touch

// Works in 64 bits because two points at opposite edges of the rectangle differ by up to 270848 in
// x, and that squared is about 7.3e10, past a 32-bit int.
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

// Fills the whole track from the ball's present state, so it has to run before any of the point
// choosers, which read m_BallTrack. m_bPower must be current too, as it decides the height an air
// ball is met at.
void CPlayerCmd_GetBall::GetBallTrack(_BallTrack* t) {
    CFootBall* ball = m_pFootBall;
    M3DXVector3 dest;
    ball->GetBallCurrentDest(&dest, nullptr);
    int bs = ball->m_nState;
    if (bs == FOOTBALL_PASS || bs == FOOTBALL_THROUGHPASS) {
        t->nKind = 0;
        // A ground ball can be met from where it is now, so A moves along with the ball at each
        // call.
        t->A = ball->m_vPos;
    } else if (IsAirBall(bs)) {
        t->nKind = 1;
        int h = bs == FOOTBALL_CROSS || m_bPower ? kHighCross : kHigh;
        if (!ball->GetBallInfoByHeight(h, &t->A, nullptr)) t->A = ball->m_vPos;
    } else {
        t->nKind = 2;
        // With all three points equal the line has no length, and CaliberateGoDestination then
        // leaves the chosen point alone.
        t->A = t->B = t->S = Ground(dest);
        t->nSide = 0;
        return;
    }
    // Heights are dropped before the perpendicular is taken, so S is measured on the ground plane.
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
    // The gap between his facing and the ball's direction is charged as extra samples, but to the
    // jog only. At jog speed 40, a point 2000 away with a gap of 3 needs n above 53.
    int d = std::abs(CVectorHelper::DirDiff(st.nDirection, st.nBallDir));
    // A point less than one jog step away passes whatever n is, even when the ball has already
    // gone by.
    if ((t2 + d < n && L <= kNearPoint) || t2 == 0) return STYLE_JOG;
    if (t3 < n || t3 == 0) return STYLE_RUN;
    if (t4 < n || t4 == 0) return STYLE_SPRINT;
    return STYLE_NONE;
}

// Unlike the ground test, being on the spot is not enough: at distance 0, n = 6 leaves m = 0 and
// gives STYLE_NONE, while n = 7 gives a jog.
int CPlayerCmd_GetBall::CheckPossiblityOfLongPassDestination(const M3DXVector3& p, int n) const {
    const _PlayerStatus& st = *m_pStatus;
    int L = Len(p - st.vPos);
    int m = n - kLongPassMargin;
    if (Ticks(L, st.nJogSpeed) < m && L <= kNearPoint) return STYLE_JOG;
    if (Ticks(L, st.nRunSpeed) < m) return STYLE_RUN;
    if (Ticks(L, st.nSprintSpeed) < m) return STYLE_SPRINT;
    return STYLE_NONE;
}

// Grades how far the run to p turns away from the ball's direction of travel. FindBallTrack0Dest
// only asks whether the result is non-zero, so 10921 is the limit that counts there.
int CPlayerCmd_GetBall::GetRunLineToBallLineAngle(const M3DXVector3& p) const {
    M3DXVector3 run = p - m_pStatus->vPos, line = m_BallTrack.B - m_BallTrack.A;
    int d = std::abs(CVectorHelper::DegreeDiff(CVectorHelper::DegreeFromCoordinate(run.x, run.z),
                                               CVectorHelper::DegreeFromCoordinate(line.x, line.z)));
    if (d <= 8192) return -2;
    if (d <= 10921) return -1;
    return 0;
}

// Negative when the sample found for p lies behind the current one, so callers must expect values
// below zero.
int CPlayerCmd_GetBall::FramesTo(const M3DXVector3& p) const {
    return m_pFootBall->GetBallFrameByPositionShadow(p.x, p.z) - m_pFootBall->m_nCurFrame;
}

// ---- Choosing the point ----

void CPlayerCmd_GetBall::FindBallTrack0Dest(M3DXVector3* out, int* style, int* frames) {
    const _BallTrack& t = m_BallTrack;
    const M3DXVector3 pos = Ground(m_pStatus->vPos);
    CFootBall* ball = m_pFootBall;
    // S is used only while it lies between A and B; otherwise the nearer end of the flight stands
    // in for it.
    M3DXVector3 P = t.nSide == -1 ? t.A : t.nSide == 1 ? t.B : t.S;
    int s = STYLE_NONE;
    if (ball->m_nState == FOOTBALL_THROUGHPASS) {
        // Run onto the point the pass was played to.
        P = M3DXVector3(ball->m_nKickParam[0], 0, ball->m_nKickParam[1]);
        // The point goes in by value, so P can also receive the answer. The returned style is
        // dropped: a through pass is always sprinted for.
        GetPerfectShortPassDes(P, FramesTo(P), &P);
        s = STYLE_SPRINT;
    } else {
        s = CheckPossiblityOfShortPassDestination(P, FramesTo(P));
        if (s == STYLE_NONE) {
            // Too late for the shadow point: blend toward where the ball ends, an eighth, then a quarter.
            auto blend = [&](const M3DXVector3& q, int keep, int of) {  // q's keep/of, B's rest
                // Both parts are offsets from the player. With him at x 0, P at 800 and B at 1600,
                // P1 is 700 + 200 = 900 and P2 is 675 + 400 = 1075.
                M3DXVector3 w = q - pos, b = t.B - pos;
                return pos + M3DXVector3(w.x * keep / of, 0, w.z * keep / of) + M3DXVector3(b.x / of, 0, b.z / of);
            };
            // A late point is still accepted when the run to it goes roughly the ball's way.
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
                // Samples left until the last one of the flight: with 100 samples and the current
                // one 40, n is 59.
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
    // The member must be set first, because CaliberateGoDestination moves m_vPoint in place. The
    // frames are counted afterwards, since the ball passes a moved point at another moment.
    m_vPoint = Ground(P);
    m_nRunStyle = s;
    CaliberateGoDestination();
    *out = m_vPoint, *style = s, *frames = FramesTo(m_vPoint);
}

int CPlayerCmd_GetBall::GetPerfectShortPassDes(M3DXVector3 p, int n, M3DXVector3* out) const {
    CFootBall* ball = m_pFootBall;
    const _PlayerStatus& st = *m_pStatus;
    // The ball is already past p, so its present position is tried instead; with n at 0 only a
    // player practically on it and facing it avoids the interception below.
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
    // One correction, not a search. With t4 = 30 and f = 4, h is 2 and k is 32; if the ball's
    // place then takes g = 35, the place 37 samples ahead is used, while g = 25 keeps the first
    // guess.
    if (g + h >= k) ball->GetFutureFramePos(g + h, out);
    out->y = 0;
    return STYLE_SPRINT;
}

void CPlayerCmd_GetBall::FindBallTrack1Dest(M3DXVector3* out, int* style, int* frames) {
    const _BallTrack& t = m_BallTrack;
    CFootBall* ball = m_pFootBall;
    int bs = ball->m_nState;
    M3DXVector3 P = t.A;
    // Only a rebound may be met along its whole line; other air balls are met at A, where they
    // reach the chosen height.
    if (bs == FOOTBALL_REFLECT || bs == FOOTBALL_REFLECT_OVERHEAD) P = t.nSide == -1 ? t.A : t.nSide == 1 ? t.B : t.S;
    int n = FramesTo(P);
    // Once the ball has passed P, a spot 5 samples ahead replaces it. That is below the 6-sample
    // margin, so the reach test that follows gives STYLE_NONE.
    if (n < 0) {
        ball->GetFutureFramePos(5, &P);
        P.y = 0;
        n = 5;
    }
    int c = CheckPossiblityOfLongPassDestination(P, n);
    CPlayer* last = m_pPlayer->m_pShareStatus ? m_pPlayer->m_pShareStatus->pLastBallOwner : nullptr;
    int s;
    // After an opponent's touch he runs whatever the test says, and the point moves only if it was
    // out of reach. With no known last owner the ball is handled as his own team's.
    if (last && last->m_pMyTeam != m_pPlayer->m_pMyTeam) {
        if (c == STYLE_NONE) n = GetPerfectLongtPassDes(&P);
        s = STYLE_RUN;
    } else if (bs == FOOTBALL_CROSS) {
        // A late cross keeps its point and is sprinted for; no later point is searched.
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

// Walks the flight from the sample at p and stops at the first one the ball reaches strictly later
// than a sprint does: 1000 away at speed 50 takes 20 samples, so the ball must need at least 21. p
// is overwritten at each step, so it ends on the last sample looked at.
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

// The comparisons are strict, so a point exactly on the edge counts as inside, and one that has
// been moved onto the edge is not moved again. region may be null.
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
        // From (0, 0) toward (200000, 100000) the z line is crossed at x 173056 and the x line at
        // z 67712. The second is nearer, giving (135424, 67712), the place where the way leaves
        // the rectangle. A tie keeps the z line's crossing.
        if (z != none && (!found || Dist2(q, p1) < Dist2(*out, p1))) *out = q, found = true;
    }
    return found;
}

// Pulls m_vPoint back along the line from A to the edge it lies beyond. The result 1 means the
// point was outside, even if no crossing was found and it stayed put.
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
    // From an A with the same x the line would run parallel to the x edge and never cross it, so B
    // is taken as the start.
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
        // S is the ball's destination here. No style is chosen, and he turns to the ball before
        // running.
        m_vPoint = m_BallTrack.S;
        m_nRunStyle = STYLE_NONE;
        CaliberateGoDestination();
        TurnToBall_BeforeRun();
    }
}
