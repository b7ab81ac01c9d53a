/*
 * Works out a ball's whole flight when it is kicked and then plays it back. StartFreeFlight sets
 * the state and markers that CalFuturePhysicalInfo reads, and the latter fills a list of 50-ms
 * samples, noting where the ball first lands and where it leaves the pitch. UpdateBallInfo walks
 * through that list by elapsed time and blends neighbouring samples; a still ball with a holder
 * follows his hands instead. The query methods search the same list, so they can tell where the
 * ball will be before it gets there. A frame count of 0 means there is no flight.
 */
#include "game/ai/FootBall.h"
#include <cmath>
#include <cstring>
#include "game/Game.h"
#include "game/ai/Device.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"

namespace {
// The weight w runs from 0 to 50, the milliseconds into a sample: 100 and 200 at w 10 give 6000 /
// 50 = 120. The products are 64-bit so that large coordinates cannot overflow.
int Lerp(int a, int b, int w) {
    return static_cast<int>((static_cast<int64_t>(a) * (50 - w) + static_cast<int64_t>(b) * w) / 50);
}
M3DXVector3 Lerp(const M3DXVector3& a, const M3DXVector3& b, int w) {
    return M3DXVector3(Lerp(a.x, b.x, w), Lerp(a.y, b.y, w), Lerp(a.z, b.z, w));
}
M3DXVector3 Shadow(const M3DXVector3& v) { return M3DXVector3(v.x, 0, v.z); }

// Free flight by weather (clear, rain, snow): vertical and horizontal speed scales, ground friction,
// bounce factor in sixteenths.
struct Physics {
    int nVertMul, nHorzMul, nFriction, nBounce;
};
// In rain a ball falling at 160 rebounds at 160 * 10 / 16 = 100; in clear weather at 140.
const Physics kPhysics[3] = {{10, 21, 51, 14}, {9, 16, 66, 10}, {9, 19, 45, 12}};
}  // namespace

CFootBall::CFootBall() { ResetStatus(); }

void CFootBall::ResetStatus() {
    m_bHeader = 0;
    std::memset(m_nKickParam, 0, sizeof(m_nKickParam));
    m_nRotAngle = m_nKickDir = m_nRotTilt = 0;
    m_vRenderPos = M3DXVector3();
    for (M3DXVector3& v : m_FramePos) v = M3DXVector3();
    std::memset(m_Rotation, 0, sizeof(m_Rotation));
    m_nCurFrame = m_nTimeInFrame = m_nFrameCount = 0;
    m_vTargetPos = m_vDestPos = M3DXVector3();
    m_nTargetFrame = 0;
    m_nDestFrame = -1;
    m_nOutToFrame = 0;
    m_vPos = m_vPrevPos = m_vVelocity = M3DXVector3();
    m_bCaptured = 0;
    m_nState = FOOTBALL_STILL;
    m_nKickCount = 0;
    m_nGoalHistory = 0;
    m_pCapturePlayer = nullptr;
}

int CFootBall::GetTickTimeOffset() const {
    if (m_pDevice && m_pDevice->m_pGame) return m_pDevice->m_pGame->GetTickTimeOffset();
    return 33;
}

int CFootBall::GetWeather() const {
    int w = m_pDevice ? m_pDevice->m_NewMatchInfo.nWeather : 0;
    // The result indexes kPhysics, so anything outside 0 to 2 is treated as clear.
    return w >= 0 && w <= 2 ? w : 0;
}

// A ball exactly on a line still counts as inside.
bool CFootBall::IsInsidePitch(const M3DXVector3& v) {
    return v.x <= GOAL_LINE_X && v.x >= -GOAL_LINE_X && v.z <= TOUCH_LINE_Z && v.z >= -TOUCH_LINE_Z;
}

// Records the last sample inside the pitch, once per flight, with -1 meaning still open. If sample
// 12 is the first one outside, the destination is sample 11. Sample 0 has no predecessor and is
// not tested.
void CFootBall::CheckDestination(int i) {
    if (m_nDestFrame != -1 || i <= 0 || i >= MAX_FRAME) return;
    if (!IsInsidePitch(m_FramePos[i])) {
        m_nDestFrame = i - 1;
        m_vDestPos = m_FramePos[i - 1];
    }
}

// A flight that stays inside ends at its last sample. The frame count must already be set.
void CFootBall::FinishDestination() {
    if (m_nDestFrame != -1 || m_nFrameCount <= 0) return;
    m_nDestFrame = m_nFrameCount - 1;
    m_vDestPos = m_FramePos[m_nDestFrame];
}

void CFootBall::StartFreeFlight(int kind, const M3DXVector3& start, const M3DXVector3& velocity, int turn) {
    m_nState = static_cast<uint8_t>(kind);
    m_nCurFrame = 0;
    m_nTimeInFrame = 0;
    // The highest value means no landing is known yet, which lets the first touch of the ground
    // claim the target.
    m_nTargetFrame = MAX_FRAME;
    m_nDestFrame = -1;
    m_vPos = start;
    CalFuturePhysicalInfo(start, velocity, turn);
    // The calculation used the index for writing and left it at 1; playback has to begin at sample
    // 0.
    m_nCurFrame = 0;
}

// Writes from m_nCurFrame onward, so earlier samples are kept and a path can be extended.
void CFootBall::CalFuturePhysicalInfo(const M3DXVector3& start, const M3DXVector3& velocity, int turn) {
    int sample = m_nCurFrame;
    if (sample < 0 || sample >= MAX_FRAME) return;  // the list is full: nothing more can be appended
    m_FramePos[sample] = start;
    CheckDestination(sample);
    m_nCurFrame = ++sample;
    // A target already fixed at or before this sample is kept; otherwise the first landing sets
    // it.
    bool targetOpen = m_nTargetFrame > sample;

    // Per 50-ms sample, in engine units: the height above the ground, the distance run along the
    // ground, the horizontal speed, the vertical speed (positive falls) and the rolling friction.
    const Physics& ph = kPhysics[GetWeather()];
    CVectorHelper vh;
    M3DXVector3 base(start.x, 0, start.z);
    int height = start.y, distance = 0;
    int64_t sq = static_cast<int64_t>(velocity.x) * velocity.x + static_cast<int64_t>(velocity.z) * velocity.z;
    int speed = static_cast<int>(std::sqrt(static_cast<float>(sq)));
    // With a vertical velocity of -800 in clear weather, fall starts at -500, so the ball rises
    // 500 in the first sample.
    int fall = (velocity.y * ph.nVertMul) >> 4;
    speed = (speed * ph.nHorzMul) >> 5;
    // Slow long passes get their lift from the ground speed, not from the kick: 600 upward at 808,
    // growing to nearly 840 just below 1731.
    if (m_nState == FOOTBALL_LONGPASS && speed < 1731) fall = -((speed - 808) * 240 / 923 + 600);

    M3DXVector3 dir(velocity.x, 0, velocity.z);
    dir.Normalize();
    // The turn is in degrees, the vector helper takes 65536 for a circle: 90 becomes 270 degrees,
    // or 49152.
    dir = vh.Vec3FromVecAndDegree(dir, ((360 - turn) << 16) / 360);

    int friction = ph.nFriction + 40;
    while (sample < MAX_FRAME) {
        height -= fall;
        distance += speed;
        if (height < 0) {
            // Small rebounds die out. In clear weather a fall of 102 turns into -89, and the 201
            // added below makes it 112 downward again, so the ball stays on the ground. Once speed
            // is 0, fall becomes 0 too and the loop can end.
            fall = (fall <= 1 || speed == 0) ? 0 : -(fall * ph.nBounce / 16);
            height = 0;
            if (targetOpen) {
                targetOpen = false;
                m_nTargetFrame = sample;
                m_vTargetPos = base + vh.Vec3FromCoordinateAndLen(distance, dir.x, dir.z);
            }
        }
        // Spin follows speed but is capped at 9000 a sample, about 49 degrees: speed 400 gives
        // 8800, speed 500 gives 9000. The angle wraps at 16 bits.
        m_Rotation[sample].nAngle = static_cast<uint16_t>(m_Rotation[sample - 1].nAngle + std::min(22 * speed, 9000));
        m_Rotation[sample].nTilt = 0;
        // Built from the start point and the total distance, so rounding errors do not add up from
        // sample to sample.
        m_FramePos[sample] = base + M3DXVector3(0, height, 0) + vh.Vec3FromCoordinateAndLen(distance, dir.x, dir.z);
        CheckDestination(sample);
        ++sample;

        // Friction fades as the ball slows: at speed 375 in clear weather it is 374 * 51 / 749 + 2
        // = 27. At 750 and above the starting value, 91, applies.
        if (speed < 1)
            friction = 2;
        else if (speed < 750)
            friction = (speed - 1) * ph.nFriction / 749 + 2;
        speed -= height > 0 ? 22 : friction;  // the air slows the ball less than the grass
        if (speed < 0) speed = 0;
        if (speed == 0 && fall == 0 && height == 0) break;
        // Long passes have weaker gravity and so hang longer. Rising balls lose speed faster than
        // falling ones gain it, so the descent takes longer than the climb.
        if (m_nState == FOOTBALL_LONGPASS)
            fall += fall < 0 ? 134 : 68;
        else
            fall += fall < 0 ? 201 : 102;
    }
    m_nFrameCount = sample;
    FinishDestination();
}

// Straightens the ground path between two filled samples and leaves the heights alone. With x 0 at
// sample 2 and 400 at sample 6, sample 3 gets 100.
void CFootBall::lineInterpolation(M3DXVector3* samples, int a, int b) {
    if (b - a <= 1 || a < 0 || b >= MAX_FRAME) return;
    for (int k = a + 1; k < b; ++k) {
        int64_t w = k - a, n = b - a;
        samples[k].x = static_cast<int>(samples[a].x + (samples[b].x - static_cast<int64_t>(samples[a].x)) * w / n);
        samples[k].z = static_cast<int>(samples[a].z + (samples[b].z - static_cast<int64_t>(samples[a].z)) * w / n);
    }
}

void CFootBall::UpdateBallInfo() {
    // Lessons that wait for a lob or a shot of the user's side to be on its way.
    if (m_pDevice && m_pTeamManager && m_pDevice->GetAIType() == AI_TYPE_TRAINING) {
        CPlayer* last = m_pTeamManager->m_ShareStatus.pLastBallOwner;
        int lesson = m_pDevice->m_nTrainingState;
        if (last && last->GetTeamID() == 0) {
            if (lesson == TRAINING_LOB && m_nState == FOOTBALL_LOBSHOOT && m_nCurFrame > 10)
                m_pDevice->SetTrainingState(TRAINING_ADVANCED_DONE);
            else if (lesson == TRAINING_SHOOT && m_nState == FOOTBALL_SHOOT && m_nCurFrame > 6)
                m_pDevice->SetTrainingState(TRAINING_BASIC_DONE);
        }
    }
    m_vPrevPos = m_vPos;
    if (m_nState == FOOTBALL_STILL) {
        m_vVelocity = M3DXVector3();
        m_nTimeInFrame = 0;
        if (CPlayer* holder = m_pCapturePlayer) {
            M3DXVector3 hand;
            _PlayerStatus& st = holder->m_Status;
            // The hands of the key frame on show, turned as the holder is drawn: toward his facing.
            if (holder->GetGKHandPosByBehavior(&hand, st.nBehavior, holder->m_Anim.nClock >> 9, 1)) {
                CVectorHelper vh;
                m_vPos = vh.Vec3FromVecAndDegree(hand, st.nFacing) + st.vPos;
                // Keeps a held ball within the limit even when the holder's hands reach beyond it.
                if (m_vPos.x > HAND_LIMIT_X) m_vPos.x = HAND_LIMIT_X;
                if (m_vPos.x < -HAND_LIMIT_X) m_vPos.x = -HAND_LIMIT_X;
            } else {
                CVectorHelper vh;
                M3DXVector3 to = st.vPos + vh.Vec3FromDirAndLen(6000, st.nDirection);
                // His current behaviour has no hand position, so he loses the ball. He is released
                // before the ball is sent off toward a point 6000 units ahead of him.
                m_pCapturePlayer = nullptr;
                m_bCaptured = 0;
                SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 0);
            }
        }
    } else if (m_nFrameCount <= 0) {
        m_nState = FOOTBALL_STILL;  // a kick that wrote no flight
    } else {
        // Once past its target, a long pass or shot is handled as an ordinary pass.
        if ((m_nState == FOOTBALL_LONGPASS || m_nState == FOOTBALL_SHOOT) && m_nCurFrame >= m_nTargetFrame)
            m_nState = FOOTBALL_PASS;
        int last = m_nFrameCount - 1;
        if (m_nCurFrame >= last)
            m_vPos = m_FramePos[last];
        else
            m_vPos = Lerp(m_FramePos[m_nCurFrame], m_FramePos[m_nCurFrame + 1], m_nTimeInFrame);
        m_vVelocity = m_vPos - m_vPrevPos;
        JudgeEnvironmentReflect();
        // With ticks of 33 ms, two updates make 66 ms: one sample forward and 16 ms carried over.
        m_nTimeInFrame += GetTickTimeOffset();
        m_nCurFrame += m_nTimeInFrame / FRAME_MS;
        m_nTimeInFrame %= FRAME_MS;
        if (m_nCurFrame >= m_nFrameCount) {
            m_nState = FOOTBALL_STILL;
            m_nFrameCount = m_nCurFrame = m_nTimeInFrame = 0;
            m_vVelocity = M3DXVector3();
            m_nDestFrame = -1;
        }
    }
    UpdateFootBallAnimationInfo();
    if (m_pTeamManager && m_pTeamManager->GetMatchState() == MATCH_STATE_PLAY) {
        // Flights that began on or beyond a line are not judged while under way, unless they are
        // reflections; otherwise such a kick would count as out at once.
        bool judge = m_nState == FOOTBALL_STILL || m_nState == FOOTBALL_REFLECT ||
                     m_nState == FOOTBALL_REFLECT_OVERHEAD ||
                     (m_FramePos[0].x < GOAL_LINE_X && m_FramePos[0].x > -GOAL_LINE_X &&
                      m_FramePos[0].z < TOUCH_LINE_Z && m_FramePos[0].z > -TOUCH_LINE_Z);
        if (judge) UpdateMatchStateByBall();
    }
}

void CFootBall::UpdateFootBallAnimationInfo() {
    UpdateGoalInfo();
    m_vRenderPos = m_vPos >> 4;
    // A ball at rest keeps the rotation it stopped with.
    if (m_vVelocity == M3DXVector3() || m_nFrameCount <= 0) return;
    int last = m_nFrameCount - 1;
    if (m_nCurFrame >= last) {
        m_nRotAngle = m_Rotation[last].nAngle;
        m_nRotTilt = m_Rotation[last].nTilt;
    } else {
        const _FOOTBALL_Rotation& a = m_Rotation[m_nCurFrame];
        const _FOOTBALL_Rotation& b = m_Rotation[m_nCurFrame + 1];
        m_nRotAngle = Lerp(a.nAngle, b.nAngle, m_nTimeInFrame) & CVectorHelper::ANGLE_MASK;
        m_nRotTilt = Lerp(a.nTilt, b.nTilt, m_nTimeInFrame);
    }
}

void CFootBall::GetBallStartPosition(M3DXVector3* out) const { *out = IsBallMoving() ? m_FramePos[0] : m_vPos; }

void CFootBall::GetBallTargetPosition(M3DXVector3* out, int* frame) const {
    // For a resting ball the frame is not written, so the caller must give it a value beforehand.
    if (!IsBallMoving()) {
        *out = m_vPos;
        return;
    }
    *out = m_vTargetPos;
    if (frame) *frame = m_nTargetFrame;
}

bool CFootBall::IsBallArriveTarget() const { return !IsBallMoving() || m_nCurFrame >= m_nTargetFrame; }

void CFootBall::GetBallMovingToward(M3DXVector3* out) const {
    *out = IsBallMoving() ? m_vTargetPos - m_FramePos[0] : M3DXVector3();
}

void CFootBall::GetBallCurrentDest(M3DXVector3* out, int* frame) const {
    if (m_nDestFrame == -1) {
        *out = m_vPos;
        if (frame) *frame = 0;
        return;
    }
    *out = m_vDestPos;
    if (frame) *frame = m_nDestFrame;
}

bool CFootBall::IsBallArriveOutToParam() const { return !IsBallMoving() || m_nCurFrame >= m_nOutToFrame; }

int CFootBall::GetFutureFramePos(float t, M3DXVector3* out) const {
    if (!IsBallMoving() || m_nFrameCount <= 0) {
        *out = m_vPos;
        return 0;
    }
    float whole = std::floor(t);
    // The whole part of t counts samples and the rest is a share of one tick. For t 2.5 at sample
    // 4 with 40 ms gone and a 33-ms tick, ms is 56, giving sample 2 + 4 + 1 = 7 with weight 6.
    int ms =
        static_cast<int>(static_cast<float>(m_nTimeInFrame) + (t - whole) * static_cast<float>(GetTickTimeOffset()));
    int last = m_nFrameCount - 1;
    int64_t k = static_cast<int64_t>(whole) + m_nCurFrame + ms / FRAME_MS;
    if (k > last) k = last;
    if (k < 0) k = 0;
    int idx = static_cast<int>(k);
    if (idx == last)
        *out = m_FramePos[idx];
    else
        *out = Lerp(m_FramePos[idx], m_FramePos[idx + 1], ((ms % FRAME_MS) + FRAME_MS) % FRAME_MS);
    return idx;
}

int CFootBall::GetBallInfoByHeight(int h, M3DXVector3* out, int* frame) const {
    if (!IsBallMoving()) return 0;
    // Searches backward from the landing or the pitch edge, whichever comes first, so the hit is
    // the last moment the ball is above h. Without a destination, -1 skips the loop and 0 is
    // returned.
    int from = std::min(m_nDestFrame, m_nTargetFrame);
    if (from > m_nFrameCount - 1) from = m_nFrameCount - 1;
    for (int i = from; i >= 0; --i) {
        if (m_FramePos[i].y > h) {
            *out = m_FramePos[i];
            if (frame) *frame = i;
            return 1;
        }
    }
    return 0;
}

int CFootBall::GetBallFrameByPositionShadow(int x, int z) const {
    if (m_nFrameCount <= 0) return 0;
    M3DXVector3 q(x, 0, z);
    int last = m_nFrameCount - 1;
    int cur = std::min(std::max(m_nCurFrame, 0), last);
    // When the current sample lies between the point and the end, the ball has already passed the
    // point, so the travelled part is searched; otherwise the part ahead. A miss gives 0 or the
    // last sample.
    if (CVectorHelper::IsPointBetweenTwoPoints(Shadow(m_FramePos[cur]), q, Shadow(m_FramePos[last]))) {
        for (int i = 1; i <= cur; ++i)
            if (CVectorHelper::IsPointBetweenTwoPoints(q, Shadow(m_FramePos[i - 1]), Shadow(m_FramePos[i]))) return i;
        return 0;
    }
    for (int i = cur + 1; i <= last; ++i)
        if (CVectorHelper::IsPointBetweenTwoPoints(q, Shadow(m_FramePos[i - 1]), Shadow(m_FramePos[i]))) return i;
    return last;
}

int CFootBall::GetBallFrameByPositionShadowInCross(int z) const {
    if (m_nFrameCount <= 0) return 0;
    M3DXVector3 q(0, 0, z);
    auto line = [this](int i) { return M3DXVector3(0, 0, m_FramePos[i].z); };
    int last = m_nFrameCount - 1;
    if (CVectorHelper::IsPointBetweenTwoPoints(line(0), q, line(last))) return 0;
    for (int i = 1; i <= last; ++i)
        if (CVectorHelper::IsPointBetweenTwoPoints(q, line(i - 1), line(i))) return i;
    return last;
}

void CFootBall::GetArriveEdgeInfo(int side, int limit, _FOOTBALL_FramePosInfo* info) const {
    // Stays -1 when the ball is already past the limit or no sample qualifies; vPos is then left
    // untouched.
    info->nFrame = -1;
    if (limit > GOAL_LINE_X) limit = GOAL_LINE_X;
    if (m_nFrameCount <= 0) return;
    int last = m_nFrameCount - 1;
    int cur = std::min(std::max(m_nCurFrame, 0), last);
    if (std::abs(m_FramePos[cur].x) > limit) return;
    for (int i = cur; i <= last; ++i) {
        bool found = side == 0 ? (m_FramePos[last].x >= limit && m_FramePos[i].x > limit)
                               : (m_FramePos[last].x <= limit && m_FramePos[i].x < -limit);
        if (found) {
            info->nFrame = i;
            info->vPos = m_FramePos[i];
            return;
        }
    }
}

bool CFootBall::IsBallInForbiddenZone(int side) const {
    // Mirroring x for side 1 lets one range serve both ends.
    int ax = side == 1 ? -m_vPos.x : m_vPos.x;
    return ax >= FORBIDDEN_X_NEAR && ax < FORBIDDEN_X_FAR && m_vPos.z >= -FORBIDDEN_Z && m_vPos.z < FORBIDDEN_Z;
}

void CFootBall::CalculateReachOutToParamFrameIndex() {
    if (!IsBallMoving() || m_nFrameCount <= 0) {
        m_nOutToFrame = 0;
        return;
    }
    M3DXVector3 a = Shadow(m_FramePos[0]), b(m_nKickParam[0], 0, m_nKickParam[1]);
    for (int i = 1; i < m_nFrameCount; ++i) {
        // The first sample off the stretch between the kick and its aim point means the ball has
        // reached or passed that point. If none is, the last sample is used.
        if (!CVectorHelper::IsPointBetweenTwoPoints(Shadow(m_FramePos[i]), a, b)) {
            m_nOutToFrame = i;
            return;
        }
    }
    m_nOutToFrame = m_nFrameCount - 1;
}
