// The single kick entry and its builders. Each builder turns the kicker's intent (a point, a power,
// an elevation, a curl, a number of samples) into a start speed, a lift and per-sample friction, drag
// and gravity, and writes the whole flight into the samples at once.
#include <cmath>
#include <cstdlib>
#include <functional>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXMath.h"
#include "system/SoundManager.h"

namespace {

// By weather (clear, rain, snow): ground friction of a pass, the low-speed slope, the bounce in
// sixteenths.
const int kPassFriction[3] = {51, 73, 45};
// Used once a rolling ball is slower than 800: braking is (s - 10) * slope / 790 + 2, so it fades
// as the ball slows. In clear weather a ball at 405 loses 395 * 19 / 790 + 2 = 11 per sample, and
// one at 799 loses 20.
const int kSlowSlope[3] = {19, 30, 15};
const int kPassBounce[3] = {14, 10, 12};

// Behaviours in which a kick counts as a header and sets m_bHeader. The through pass also accepts
// 30 and 31.
const int kHeaders[] = {93, 94, 95, 96, 97, 98, 99, 125};

bool IsHeader(int behavior) {
    for (int b : kHeaders)
        if (b == behavior) return true;
    return false;
}

// A zero divisor gives 0, so a kick aimed at the ball's own spot (length 0) doesn't divide by
// zero.
int Div(int64_t a, int64_t b) { return b == 0 ? 0 : static_cast<int>(a / b); }
// Takes 64 bits so that a speed times its spin factor can't overflow before the cap. Only the
// upper side is capped: callers pass forward spin, and the strikes, which spin backwards, cap
// their own.
int RotStep(int64_t step) { return step > 9000 ? 9000 : static_cast<int>(step); }
int Clamp0(int v) { return v < 0 ? 0 : v; }
// The lob's curl across its way at speed s: ((s + e) << 8) / (s - e) - 256, 0 for s = e.
int LobCurl(int s, int e) { return Div(int64_t(s + e) * 256, s - e) - 256; }
// Degrees as a 16-bit angle (a whole turn 0x10000), any sign.
int DegreesToAngle(int degrees) { return static_cast<int>(int64_t(degrees) * 65536 / 360); }
// The ground braking of a ball rolling at s that is to come to rest at its point, `remaining` further
// on: at least the builder's own g, and at least what stops it there (the samples still to come cover
// s - b, s - 2b, ..., about s * s / 2b - s / 2). Past the point it keeps braking at `past`, never
// on a slow roll tens of metres beyond.
int RestAtPoint(int g, int s, int remaining, int past) {
    // With s = 1000 and 9500 to go, b = 1000000 / 20000 = 50, and the samples 950, 900, ..., 50
    // add up to exactly 9500. A g above 50 would win and stop the ball short.
    int b = remaining > 0 ? Div(int64_t(s) * s, 2 * int64_t(remaining) + s) : past;
    return g > b ? g : b;
}
// The length of (a, b), truncated, without overflow.
int Hyp(int a, int b) { return static_cast<int>(std::sqrt(static_cast<float>(int64_t(a) * a + int64_t(b) * b))); }

}  // namespace

// At the moment of the kick the ball may already have no owner, so the last owner stands in. The
// result can still be null, and the builders then treat the kick as a header or use default skill.
CPlayer* CFootBall::GetKicker() const {
    if (!m_pTeamManager) return nullptr;
    const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
    return ss.pBallOwner ? ss.pBallOwner : ss.pLastBallOwner;
}

// The meaning of c to f depends on the kind: a power, an elevation, two angles, or a team and
// player slot. The order matters: the refusal comes before any state changes, the target defaults
// to the ball's own position before the builder may replace it, and the destination and reach-out
// steps need the finished samples.
void CFootBall::SetBallOutTo(int kind, int x, int z, int c, int d, int e, int f) {
    CPlayer* holder = m_pCapturePlayer;
    CPlayer* owner = m_pTeamManager ? m_pTeamManager->m_ShareStatus.pBallOwner : nullptr;
    if (holder && holder != owner) {
        // A ball in somebody's hands leaves them only when he owns it.
        SetCapture(holder);
        return;
    }
    // Sounds are chosen for a free ball or one held by a keeper. A keeper's ground pass out of his
    // hands stays silent, since the first test also wants no holder; his long kinds still sound.
    if (m_pTeamManager && (!holder || holder->IsGK())) {
        int ground = CVectorHelper::Distance(x - m_vPos.x, z - m_vPos.z);
        if ((kind == FOOTBALL_PASS || kind == FOOTBALL_PASS2 || kind == FOOTBALL_THROUGHPASS) && !holder)
            m_pTeamManager->PlayEffect(ground <= 35000 ? CSoundManager::SFX_HEAD : CSoundManager::SFX_PASS);
        else if (kind == FOOTBALL_LONGPASS || kind == FOOTBALL_LONGPASS2 || kind == FOOTBALL_CROSS)
            m_pTeamManager->PlayEffect(CSoundManager::SFX_SHOOT);
    }
    ReleaseCapture();
    m_nKickParam[0] = x;
    m_nKickParam[1] = z;
    m_nKickParam[2] = c;
    m_nKickParam[3] = d;
    m_nTargetFrame = 0;
    m_vTargetPos = m_vPos;
    // Must be set before the builder runs: the long pass reads m_nState to tell a cross from other
    // long balls.
    m_nState = static_cast<uint8_t>(kind);
    m_nKickCount++;
    switch (kind) {
        case FOOTBALL_DRIBBLE: SetBallOutTo_Dribble(x, z, c, d); break;
        case FOOTBALL_SHOOT: SetBallOutTo_Shoot(x, z, c, d, e, f, 0); break;
        case FOOTBALL_LOBSHOOT: SetBallOutTo_LobShoot(x, z, c, d, e); break;
        case FOOTBALL_PASS:
        case FOOTBALL_PASS2: SetBallOutTo_Pass(x, z); break;
        case FOOTBALL_LONGPASS:
        case FOOTBALL_LONGPASS2:
        case FOOTBALL_CROSS: SetBallOutTo_LongPass(x, z, c, d, e, f != 0); break;
        case FOOTBALL_THROUGHPASS: SetBallOutTo_ThroughPass(x, z, c, d); break;
        case FOOTBALL_REFLECT: SetBallOutTo_Reflect(x, z, c, d, e, f); break;
        case FOOTBALL_REFLECT_OVERHEAD: SetBallOutTo_Reflect_OverHead(x, z, c, d, e); break;
        default:
            // Kinds without a flight: the ball stays where it is, the kind kept until its update.
            m_nFrameCount = m_nCurFrame = m_nTimeInFrame = 0;
            break;
    }
    // The through pass and the overhead reflection have already called this at their own end, so
    // for them it runs twice.
    FinishDestination();
    CalculateReachOutToParamFrameIndex();
    if (!m_pTeamManager) return;
    const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
    // A kick restarts play from a set piece, but not before the placement has reached its ready
    // state, and a period that is ending is not reopened.
    if (ss.nMatchState != MATCH_STATE_PLAY && ss.nMatchState != MATCH_STATE_PERIOD_END &&
        ss.nPlacementState >= PLACEMENT_READY)
        m_pTeamManager->SetMatchState(MATCH_STATE_PLAY, nullptr, -1, -1);
    if (m_pDevice && m_pDevice->GetAIType() == AI_TYPE_TRAINING) {
        // In training the kick itself is the event that moves state 3 to 4 and state 11 to 12.
        if (m_pDevice->m_nTrainingState == 3)
            m_pDevice->SetTrainingState(4);
        else if (m_pDevice->m_nTrainingState == 11)
            m_pDevice->SetTrainingState(12);
    }
}

// Height and vertical speed are in 1/256 units here, and positive vy is upward, the opposite of
// the other builders. The step starts at 1.3 times the power and loses 45 per sample: power 100
// gives steps of 130, 85 and 40, then the loop ends. The third argument is ignored.
void CFootBall::SetBallOutTo_Dribble(int x, int z, int, int power) {
    m_bHeader = 0;
    m_nDestFrame = -1;
    CVectorHelper vh;
    M3DXVector3 D(x - m_vPos.x, 0, z - m_vPos.z);
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(D.x, D.z);
    M3DXVector3 base(m_vPos.x, 0, m_vPos.z);
    int tick = GetTickTimeOffset();
    // The start distance shifts the first sample by the tick offset: with power 100 and a tick of
    // 30 it is 100 * -20 / 50 = -40, so sample 0 lies at 90 instead of 130. At tick 50 there is no
    // shift.
    int L = power * 13 / 10, h = m_vPos.y * 256, vy = 0, dist = power * (tick - 50) / 50;
    int i = 0;
    int rot = m_nRotAngle;
    while (L >= 0 && i < MAX_FRAME) {
        h += vy;
        dist += L;
        bool contact = false;
        if (h < 0) {
            h = 0;
            contact = true;
            // A landing loses a fixed 67 units of speed (17152 / 256) instead of a fraction:
            // falling at 90 units, the ball rebounds at 23. At 45 units or less, one sample of
            // gravity, it doesn't rebound.
            vy = vy >= -11520 && vy <= 11520 ? 0 : -(vy + 17152);
        }
        L -= 45;
        vy -= 11520;
        if (i > 0) rot += RotStep(16 * static_cast<int64_t>(L < 0 ? 0 : L));
        WriteSample(i, base + M3DXVector3(0, h >> 8, 0) + vh.Vec3FromCoordinateAndLen(dist, D.x, D.z), rot);
        // Overwritten at each contact, so the target ends up as the last touch of the ground, not
        // the first.
        if (contact) {
            m_nTargetFrame = i;
            m_vTargetPos = m_FramePos[i];
        }
        ++i;
    }
    // A touch of a ball in the air (off a body or a keeper's hands) can run out of step while the ball is
    // still up, and a ball at rest in the air is out of everyone's reach for good: it drops where it is.
    while (h > 0 && i < MAX_FRAME) {
        h += vy;
        vy -= 11520;
        if (h < 0) h = 0;
        WriteSample(i, base + M3DXVector3(0, h >> 8, 0) + vh.Vec3FromCoordinateAndLen(dist, D.x, D.z), rot);
        if (h == 0) {
            m_nTargetFrame = i;
            m_vTargetPos = m_FramePos[i];
        }
        ++i;
    }
    m_nFrameCount = i;
    m_nCurFrame = m_nTimeInFrame = 0;
}

// A pass is launched at the speed that a braking of 51 would use up over one and a half times the
// distance, then adjusted for skill and braked so that it rests at its point. Positive vy means
// falling. The target frame is the first landing, or stays 0 if the ball doesn't land.
void CFootBall::SetBallOutTo_Pass(int x, int z) {
    m_nDestFrame = -1;
    CVectorHelper vh;
    M3DXVector3 D(x - m_vPos.x, 0, z - m_vPos.z);
    int len = CVectorHelper::Distance(D.x, D.z);
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(D.x, D.z);
    CPlayer* kicker = GetKicker();
    m_bHeader = !kicker || IsHeader(kicker->GetBehavior()) ? 1 : 0;
    CPlayer* last = m_pTeamManager ? m_pTeamManager->m_ShareStatus.pLastKicker : nullptr;
    bool shortThrow = last && last->IsGK() && (last->GetBehavior() == 171 || last->GetBehavior() == 172);
    int w = GetWeather();
    int L3 = len * 3 / 2 < 100000 ? len * 3 / 2 : 100000;
    // This is v = sqrt(2 * 51 * L3). For a length of 20000, L3 is 30000 and s is 1749.
    int s = CVectorHelper::Sqrt(L3 * 102);
    if (shortThrow) s = s * 6 / 5;
    int skill = last && last->Ability(9) > 60 ? last->Ability(9) : 60;
    // Skill 73 is neutral (73 * 8 = 584). The floor of 60 takes off 104, so the 1749 above becomes
    // 1645.
    s += skill * 8 - 584;
    // k is the even braking that would stop the ball in exactly len: 1645 * 1645 / 2 / 20000 = 67.
    // In clear weather the smaller 51 is taken, and with 36 added g starts at 87.
    int k = Div(int64_t(s) * s / 2, len);
    int g = (kPassFriction[w] < k ? kPassFriction[w] : k) + 36;
    int slope = kSlowSlope[w];
    int tick = GetTickTimeOffset();
    int h = m_vPos.y, dist = s * (tick - 50) / 50, vy = -(L3 / 250 * 3 / 2);
    int contact = 0;
    bool touched = false;
    M3DXVector3 base(m_vPos.x, 0, m_vPos.z);
    int rot = m_nRotAngle;
    int i = 0;
    while (true) {
        h -= vy;
        dist += s;
        if (h < 0) {
            // A stopped ball gets no rebound. Without the s == 0 test, gravity would keep giving
            // it tiny bounces, vy would not settle at 0, and the stop test below would fail until
            // the samples ran out.
            vy = vy <= 1 || s == 0 ? 0 : (-vy * kPassBounce[w]) >> 4;
            h = 0;
            if (contact == 0) contact = 2;
            touched = true;
        }
        if (i > 0) rot += RotStep(int64_t(touched ? 22 : 11) * s);
        // A keeper's short throw is drawn at half height, while h itself stays whole, so the
        // bounce times are unaffected.
        M3DXVector3 at = base + M3DXVector3(0, shortThrow ? h / 2 : h, 0) + vh.Vec3FromCoordinateAndLen(dist, D.x, D.z);
        WriteSample(i, at, rot);
        if (contact == 2) {
            m_nTargetFrame = i;
            m_vTargetPos = at;
            contact = 1;
        }
        if (++i >= MAX_FRAME) break;
        if (s < 10) {
            s = 0;
            g = 0;
        } else if (s < 800) {
            g = (s - 10) * slope / 790 + 2;
        }
        // In the air the loss is a flat 40. On the ground the braking is worked out anew from the
        // distance still to go, which is what brings the ball to rest at the point despite bounces
        // and rounding.
        s = Clamp0(s - (h > 0 ? 40 : RestAtPoint(g, s, len - dist, kPassFriction[w] + 36)));
        // Tested before gravity is added, since after that vy would no longer be 0.
        if (s == 0 && vy == 0 && h == 0) break;
        // Gravity is 134 on the way up and about half that on the way down, so the ball hangs
        // longer while falling.
        vy += vy < 0 ? 134 : 68;
    }
    m_nFrameCount = i;
    m_nCurFrame = m_nTimeInFrame = 0;
}

// Aims to reach the point at the receiver's pace, one and a half times his sprint speed, and lets
// the ball roll on from there. With no valid team or player that pace is 0, and the ball arrives
// nearly spent.
void CFootBall::SetBallOutTo_ThroughPass(int x, int z, int team, int player) {
    m_nDestFrame = -1;
    CVectorHelper vh;
    M3DXVector3 D(x - m_vPos.x, 0, z - m_vPos.z);
    int len = CVectorHelper::Distance(D.x, D.z);
    CPlayer* kicker = GetKicker();
    int kb = kicker ? kicker->GetBehavior() : 0;
    m_bHeader = !kicker || IsHeader(kb) || kb == 30 || kb == 31 ? 1 : 0;
    CTeam* side = m_pTeamManager && (team == 0 || team == 1) ? &m_pTeamManager->m_Team[team] : nullptr;
    CPlayer* receiver = side ? side->GetPlayer(player) : nullptr;
    int rs = receiver ? receiver->m_Status.nSprintSpeed * 3 / 2 : 0;
    int w = GetWeather();
    int g = kPassFriction[w] + 13;
    int slope = kSlowSlope[w];
    // From v * v = rs * rs + 2 * g * len: with rs = 300, len = 20000 and g = 64 the start speed is
    // about 1627. This holds because g stays constant until the point is passed; the low-speed
    // slope is applied only after that.
    int s = CVectorHelper::Sqrt(rs * rs + 2 * g * len);
    int vy = -(len / 180 * 3 / 2), h = m_vPos.y, dist = 0;
    M3DXVector3 base(m_vPos.x, 0, m_vPos.z);
    int rot = m_nRotAngle;
    // Samples 0 and 1 are put at the start on the ground and the flight is computed from sample 2.
    // The interpolation over 0 to 4 therefore has to come after the loop.
    m_FramePos[0] = m_FramePos[1] = base;
    m_Rotation[0] = m_Rotation[1] = {static_cast<uint16_t>(rot), 0};
    bool passed = false;
    int i = 2;
    while (i < MAX_FRAME) {
        h -= vy;
        dist += s;
        if (h < 0) {
            vy = vy <= 1 || s == 0 ? 0 : (-vy * kPassBounce[w]) >> 4;
            h = 0;
        }
        M3DXVector3 at = base + M3DXVector3(0, h / 2, 0) + vh.Vec3FromCoordinateAndLen(dist, D.x, D.z);
        rot += RotStep(int64_t(11) * s);
        WriteSample(i, at, rot);
        if (!passed && dist >= len) {
            passed = true;
            m_nTargetFrame = i;
            m_vTargetPos = at;
        }
        ++i;
        if (passed) {
            if (s < 10) {
                s = 0;
                g = 0;
            } else if (s < 800) {
                g = (s - 10) * slope / 790 + 2;
            }
        }
        s = Clamp0(s - g);
        if (s == 0 && vy == 0 && h == 0) break;
        vy += dist < 24576 ? 101 : vy < 0 ? 134 : 68;
    }
    m_nFrameCount = i;
    m_nCurFrame = 0;
    FinishDestination();
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(D.x, D.z);
    lineInterpolation(m_FramePos, 0, 4);
}

namespace {
// Flight time, in 1/256 samples, of a ball rising to h under 134 and falling from it under 68.
int FlightTime(int h) {
    auto root = [](int64_t n) { return n <= 0 ? 0 : static_cast<int>(std::sqrt(static_cast<double>(n))); };
    // The height is divided before scaling, so it counts in whole steps of 134 and 68. For h =
    // 9000 the rise takes 3054 and the fall 4411, together 7465, or about 29 samples.
    return root(int64_t(h / 134) * 0x110000 / 8) + root(int64_t(h / 68) * 0x90000 / 4);
}
}  // namespace

// The flight has two parts: a Bezier curve from the ball to the point, lasting n samples, and a
// free flight from CalFuturePhysicalInfo that takes over with the curve's last step as its
// velocity. The keeper flag and the throwing behaviours change height and duration.
void CFootBall::SetBallOutTo_LongPass(int x, int z, int height, int angle1, int angle2, bool keeper) {
    m_nDestFrame = -1;
    CVectorHelper vh;
    M3DXVector3 D(x - m_vPos.x, 0, z - m_vPos.z);
    int len = CVectorHelper::Distance(D.x, D.z);
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(D.x, D.z);
    CPlayer* kicker = GetKicker();
    int kb = kicker ? kicker->GetBehavior() : 0;
    m_bHeader = !kicker || IsHeader(kb) ? 1 : 0;
    CPlayer* last = m_pTeamManager ? m_pTeamManager->m_ShareStatus.pLastKicker : nullptr;
    int lb = last ? last->GetBehavior() : 0;
    bool longThrow = lb == 169 || lb == 170;
    int H = len / 7;
    H = (H < 3000 ? 3000 : H > 20000 ? 20000 : H) + height;
    if (keeper && longThrow) H = H * 3 / 4;
    int up = FlightTime(H);
    int L3 = len * 3 / 2;
    // Balls under two thirds of 100000 get up to ten extra samples. At a length of 42000, H is
    // 6000 and the flight time 6077; L3 is 63000, which adds 3 * 256, so up is 6845 and n is 26.
    if (L3 < 100000) up += ((100000 - L3) / 10000) * 256;
    if (last && last->IsGK() && longThrow) up = up * 2 / 3;
    // A keeper's kick that isn't a long throw gets a higher curve but keeps its duration, because
    // n still comes from up.
    int peak = keeper && !longThrow ? FlightTime(H * 5 / 3) : up;
    int y = peak * 134 / 75;
    int n = up >> 8;
    M3DXVector3 pts[4];
    pts[0] = m_vPos;
    // The inner control points lie on D turned by angle1 at the start and by minus angle2 at the
    // end, so the first bends the departure and the second the arrival. D keeps its full length,
    // so the bend scales with the distance.
    M3DXVector3 R1 = vh.Vec3FromVecAndDegree(D, DegreesToAngle(angle1));
    M3DXVector3 R2 = vh.Vec3FromVecAndDegree(D, DegreesToAngle(360 - angle2));
    pts[1] = M3DXVector3(m_vPos.x + R1.x * 80 / 256, y, m_vPos.z + R1.z * 80 / 256);
    pts[2] = M3DXVector3(x - R2.x * 70 / 256, y, z - R2.z * 70 / 256);
    pts[3] = M3DXVector3(x, 0, z);
    int tick = GetTickTimeOffset();
    // The curve writes samples up to index n, so n itself must fit in the arrays.
    bool curve = n >= 1 && n < MAX_FRAME;
    M3DXVector3 velocity;
    int start = 0;
    if (curve) {
        m_Bezier[0].InitializeBezier(pts, n);
        m_Bezier[0].ComputeBezierPoints(m_FramePos, 0, MAX_FRAME);
        int cosine = FX_CosIdx(DegreesToAngle(angle1));
        // 4096 is 1.0 in the cosine's fixed point, so the spin is 6000 / cos(angle1): 6000
        // straight on, 12000 at 60 degrees. A right angle gives no spin rather than a division by
        // zero.
        int step = cosine == 0 ? 0 : (6000 << 12) / cosine;
        int tilt = angle1 == 0 ? 0x8000 : angle1 > 0 ? -10000 : 10000;
        m_Rotation[0] = {static_cast<uint16_t>(m_nRotAngle), static_cast<uint16_t>(tilt)};
        for (int k = 1; k <= n; ++k)
            m_Rotation[k] = {static_cast<uint16_t>(m_Rotation[k - 1].nAngle + step), static_cast<uint16_t>(tilt)};
        // The target is where the falling ball comes within a player's reach, not where it lands:
        // the sample after the last one above the threshold. If no sample is that high, it stays
        // at n.
        int threshold = m_nState == FOOTBALL_CROSS ? 4000 : 2500;
        m_nTargetFrame = n;
        for (int k = n - 2; k >= 0; --k)
            if (m_FramePos[k].y > threshold) {
                m_nTargetFrame = k + 1;
                break;
            }
        for (int k = 1; k <= n; ++k) CheckDestination(k);
        velocity = m_FramePos[n] - m_FramePos[n - 1];
        start = n;
    } else {
        // Too long a curve for the samples: the ball flies freely from where it is, along the curve's
        // start tangent.
        int steps = n < 1 ? 1 : n;
        // A cubic Bezier leaves its first point at three times the first control leg, here spread
        // over the flight's samples. The height is already negated for the free flight, so the
        // sign flip below skips this branch.
        velocity = M3DXVector3((pts[1].x - pts[0].x) * 3 / steps, -((pts[1].y - pts[0].y) * 3 / steps),
                               (pts[1].z - pts[0].z) * 3 / steps);
        m_nTargetFrame = MAX_FRAME;
    }
    if (curve) velocity.y = -velocity.y;  // the free flight reads positive y as falling
    m_vTargetPos = M3DXVector3(m_FramePos[m_nTargetFrame < MAX_FRAME ? m_nTargetFrame : 0].x, 0,
                               m_FramePos[m_nTargetFrame < MAX_FRAME ? m_nTargetFrame : 0].z);
    m_nCurFrame = start;
    // The free flight turns by whole degrees; the same turn within one revolution.
    CalFuturePhysicalInfo(curve ? m_FramePos[start] : m_vPos, velocity, ((angle2 % 360) + 360) % 360);
    // The ball is moved to sample 1 at once, and the tick offset is kept as time within the frame,
    // where the pass folds it into its start distance.
    if (m_nFrameCount > 1) m_vPos = m_FramePos[1];
    m_nCurFrame = 0;
    m_nTimeInFrame = tick;
}

// Only the sign of x counts: the shot goes at a goal line, at height z across it. FlyStrike then
// flies it, and a curled shot by a non-human kicker may be restarted once with a corrected aim.
void CFootBall::SetBallOutTo_Shoot(int x, int z, int power, int elevation, int bonus, int curl, int again) {
    m_nDestFrame = -1;
    CPlayer* kicker = GetKicker();
    m_bHeader = !kicker || IsHeader(kicker->GetBehavior()) ? 1 : 0;
    int X = x > 0 ? GOAL_LINE_X : -GOAL_LINE_X;
    // With the ball already past a line, that line would lie behind it. A ball 500 beyond is aimed
    // at 1000 beyond, so it keeps going outwards.
    if (m_vPos.x > GOAL_LINE_X || m_vPos.x < -GOAL_LINE_X)
        X = 2 * m_vPos.x - (m_vPos.x > 0 ? GOAL_LINE_X : -GOAL_LINE_X);
    int d = elevation;
    bool penalty = m_pTeamManager && m_pTeamManager->GetMatchState() == MATCH_STATE_PENALTY;
    if (d > 0) {
        int k = penalty ? 19 : 24;
        // Elevation turns into degrees that grow with power: power 60 and elevation 25 give 24 *
        // 60 / 80 = 18, or 14 in a penalty. Weak shots stay flat, and others rise at least 6
        // degrees. An elevation of 0 or less skips this and is used as it is.
        d = power < 20 ? 0 : k * (power + d - 5 - 20) / 80;
        if (power >= 20 && d < 6) d = 6;
    }
    int a = DegreesToAngle(d);
    int skill = kicker ? (kicker->Ability(1) > 60 ? kicker->Ability(1) : 60) : 80;
    // Skill 80 and power 60 give 2 * sqrt(5000 * 130) = 1612.
    int v = 2 * CVectorHelper::Sqrt(((skill - 60) * 2000 / 40 + 4000) * (power + 70));
    CVectorHelper vh;
    M3DXVector3 T = vh.Vec3FromCoordinateAndLen(4096, X - m_vPos.x, z - m_vPos.z);
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(T.x, T.z);
    int e3 = bonus * 3 / 2;
    int hs = ((int64_t(v) * (e3 + 100) / 100 * FX_CosIdx(a)) >> 12) * 3 / 2;
    int vs = ((int64_t(FX_SinIdx(a)) * v) >> 12) * 3 / 2;
    // The curl acts below a speed of 2900, and more the slower the ball. After the 3/2 scaling
    // this is the same limit as the 4350 in FlyStrike.
    int side = hs < 2900 && curl != 0 ? (2900 - hs) * std::abs(curl) / 1000 : 0;
    bool human = kicker && kicker->IsHumanControlled();
    FlyStrike(false, T, hs * 3 / 2, side * 3 / 2, -vs * 3 / 2, curl, [&](int i) {
        if (again || curl == 0 || i < 2 || human) return false;
        int ax = std::abs(X);
        // True in the one step where the ball goes from inside the line to beyond it; both samples
        // are already written when sample i is being worked out. With z = 1000 and a crossing at
        // 1500, the new aim is 1000 - 500 * 3 / 5 = 700.
        if (std::abs(m_FramePos[i - 1].x) <= ax || std::abs(m_FramePos[i - 2].x) > ax) return false;
        // Off target across the line: aim again once, with the power bonus once more.
        SetBallOutTo_Shoot(X, z + (z - m_FramePos[i - 1].z) * 3 / 5, power, elevation, e3, curl, 1);
        return true;
    });
}

// The elevation argument is ignored in favour of the fixed angle. Power 60 gives v = sqrt(150 *
// 9000) * 8 / 7 = 1326.
void CFootBall::SetBallOutTo_LobShoot(int x, int z, int power, int, int curl) {
    m_nDestFrame = -1;
    m_bHeader = 0;
    int X = x > 0 ? GOAL_LINE_X : -GOAL_LINE_X;
    if (m_vPos.x > GOAL_LINE_X || m_vPos.x < -GOAL_LINE_X)
        X = 2 * m_vPos.x - (m_vPos.x > 0 ? GOAL_LINE_X : -GOAL_LINE_X);
    CVectorHelper vh;
    M3DXVector3 T = vh.Vec3FromCoordinateAndLen(4096, X - m_vPos.x, z - m_vPos.z);
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(T.x, T.z);
    const int a = 0x18E3;  // 35 degrees
    int v = CVectorHelper::Sqrt((30 + 2 * power) * 9000) * 8 / 7;
    int hs = ((int64_t(FX_CosIdx(a)) * v) >> 12) * 3 / 2;
    int vs = ((int64_t(FX_SinIdx(a)) * v) >> 12) * 3 / 2;
    FlyStrike(true, T, hs * 3 / 2, LobCurl(hs, curl) * 3 / 2, -vs * 3 / 2, curl, [](int) { return false; });
}

// The flight of a shot or a lob, sample by sample: speed along the way and a curl across it, a lift
// under gravity, bounces, grass and air. A shot may aim again (reaim answers true when it did).
void CFootBall::FlyStrike(bool lob, M3DXVector3 T, int hs, int side, int vy, int curl,
                          const std::function<bool(int)>& reaim) {
    // T is the travel direction at length 4096, hs the speed along it and side the speed across. T
    // is turned to the last step after each sample, which bends the path, and base moves along
    // with the ball. Positive vy is falling.
    CVectorHelper vh;
    int e = curl;
    int g = lob ? 40 : 69, r = lob ? 4500 : 2475, h = m_vPos.y;
    int contact = 0, contacts = 0;
    M3DXVector3 base(m_vPos.x, 0, m_vPos.z);
    int rot = m_nRotAngle;
    int i = 0;
    while (true) {
        // Taken from the vertical speed the sample starts with, before a bounce can reverse it. A
        // shot gets 45 + 20 = 65 when rising at 300 and 45 + 25 = 70 when falling at 300.
        int gravity =
            lob ? (vy < 0 ? 67 + std::abs(vy) / 15 : 135 - vy / 20) : (vy < 0 ? 45 + std::abs(vy) / 15 : 45 + vy / 12);
        // A shot's side is an amount without sign, so e picks the direction. A lob's side carries
        // its own sign, and the perpendicular depends on the quadrant it flies into.
        bool across = lob ? int64_t(T.x) * T.z <= 0 : e > 0;
        M3DXVector3 perp = across ? M3DXVector3(-T.z, 0, T.x) : M3DXVector3(T.z, 0, -T.x);
        M3DXVector3 step((int64_t(T.x) * hs + int64_t(perp.x) * side) >> 12, 0,
                         (int64_t(T.z) * hs + int64_t(perp.z) * side) >> 12);
        h -= vy;
        // The restarted flight has already written its samples, count and target, so nothing here
        // may touch them afterwards.
        if (reaim(i)) return;
        if (h < 0) {
            vy = vy <= 1 || hs == 0 ? 0 : lob ? -(2 * vy / 3) : -(vy >> 1);
            h = 0;
            e = 0;  // the curl ends on the ground
            if (contacts++ == 0) {
                hs = hs * 25 / 32;
                contact = 2;
            }
            if (i >= 1) {
                // After touching the ground the spin follows the speed, still backwards: a shot at
                // 400 turns by -8100 per sample, and the limit is -9000.
                r = lob ? hs * -9 : (hs * -81) >> 2;
                if (std::abs(r) > 9000) r = -9000;
            }
        }
        if (i > 0) rot += r;
        int tilt = e == 0 ? 0x8000 : e > 0 ? -10000 : 10000;
        M3DXVector3 at = base + M3DXVector3(0, h, 0) + step;
        WriteSample(i, at, rot, tilt);
        base = M3DXVector3(at.x, 0, at.z);
        M3DXVector3 n = vh.Vec3FromCoordinateAndLen(4096, step.x, step.z);
        // A zero step has no direction, so the previous one is kept.
        if (n.x || n.z) T = n;
        if (contact == 2) {
            m_nTargetFrame = i;
            m_vTargetPos = base;
            contact = 1;
        }
        if (++i >= MAX_FRAME) break;
        hs = Hyp(hs, side);
        if (hs < 10)
            g = 1;
        else if (hs < (lob ? 800 : 1200))
            g = lob ? (hs - 10) * 31 / 790 + 1 : (hs - 10) * 29 / 790 + 2;
        hs = Clamp0(hs - (h > 0 ? (lob ? 10 : 33) : g));
        if (hs == 0 && vy == 0 && h == 0) break;
        hs = Hyp(hs, side);
        if (lob)
            side = e != 0 ? LobCurl(hs, e) : 0;
        else
            side = e != 0 && hs < 4350 ? std::abs(e) * (4350 - hs) / 1000 : 0;
        vy += gravity;
    }
    m_nFrameCount = i;
    m_nCurFrame = m_nTimeInFrame = 0;
}

// Zero arguments select how the speed is found: from the end speed alone, from the sample count,
// or given directly. A negative vertical sends the ball up. With both speeds given, or a sample
// count without an end speed, the ball moves without ground friction at first.
void CFootBall::SetBallOutTo_Reflect(int x, int z, int speed, int endSpeed, int samples, int vertical) {
    m_nDestFrame = -1;
    CVectorHelper vh;
    M3DXVector3 D(x - m_vPos.x, 0, z - m_vPos.z);
    int len = CVectorHelper::Distance(D.x, D.z);
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(D.x, D.z);
    CPlayer* kicker = GetKicker();
    m_bHeader = !kicker || IsHeader(kicker->GetBehavior()) || (kicker->IsGK() && kicker->IsInForbiddenZone(1)) ? 1 : 0;
    int c = speed, d = endSpeed, e = samples;
    int fr = 51;
    bool fixed = c != 0 && d != 0;
    int s;
    if (c == 0) {
        if (e == 0) {
            s = CVectorHelper::Sqrt(d * d + 102 * len);
        } else if (d == 0) {
            fixed = true;
            s = len / e;
        } else {
            // The mean of start and end speed must be len / e. With len = 12000, e = 20 and d =
            // 400, s is 800 and fr is 20, so after 20 samples the speed is 400.
            s = 2 * len / e - d;
            fr = 2 * (len / e - d) / e;
        }
    } else {
        s = c;
        if (d != 0) fr = Div((int64_t(c) * c - int64_t(d) * d) / 2, len);
    }
    if (fixed) fr = 0;
    int tick = GetTickTimeOffset();
    int dist = ((tick - 32) * s) >> 5;
    int vy = vertical, h = m_vPos.y;
    bool contacted = false;
    M3DXVector3 base(m_vPos.x, 0, m_vPos.z);
    int rot = m_nRotAngle;
    int i = 0;
    while (i < MAX_FRAME) {
        h -= vy;
        dist += s;
        if (h < 0) {
            // The limit of 75 lies just above one sample of gravity (67), so a ball lying on the
            // ground settles instead of bouncing forever.
            vy = vy > 75 ? -(7 * vy / 12) : 0;
            h = 0;
            contacted = true;
        }
        if (contacted && i > 0) rot += RotStep(int64_t(50) * s);
        WriteSample(i, base + M3DXVector3(0, h, 0) + vh.Vec3FromCoordinateAndLen(dist, D.x, D.z), rot);
        ++i;
        // A ball held at constant speed gets friction back once air drag has taken it below the
        // wanted end speed.
        if (fixed && d != 0 && s < d) fr = 51;
        int drag = s > 100 ? 45 : s > 20 ? (s / 15) * 9 / 4 : 0;
        if (h > 0)
            s -= drag;
        else if (vy == 0 && (!fixed || i >= e))
            s -= fr;
        s = Clamp0(s);
        // A fixed speed may never reach 0, so such a flight is ended after 299 samples, once the
        // ball is on the ground.
        bool stopped = s == 0 || (fixed && i >= 299);
        if (stopped && vy == 0 && h == 0) break;
        vy += 67;
    }
    m_nFrameCount = i;
    // The target is the end of the flight, not the first landing as in a pass.
    m_nTargetFrame = i - 1;
    m_vTargetPos = m_FramePos[i - 1];
    m_nCurFrame = m_nTimeInFrame = 0;
}

void CFootBall::SetBallOutTo_Reflect_OverHead(int x, int z, int speed, int endSpeed, int height) {
    m_nDestFrame = -1;
    m_bHeader = 1;
    CVectorHelper vh;
    M3DXVector3 D(x - m_vPos.x, 0, z - m_vPos.z);
    int len = CVectorHelper::Distance(D.x, D.z);
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(D.x, D.z);
    int c = speed, d = endSpeed;
    int s = c != 0 ? c : CVectorHelper::Sqrt(d * d + 102 * len);
    bool fixed = c != 0 && d != 0;
    int tick = GetTickTimeOffset();
    int dist = s * (tick - 50) / 50;
    // The absolute value keeps the root valid, and it also means the ball starts upwards even when
    // the given height is below it.
    int vy = -CVectorHelper::Sqrt(134 * std::abs(height - m_vPos.y));
    int h = m_vPos.y;
    int friction = 51;
    int slope = kSlowSlope[GetWeather()];
    bool rain = GetWeather() == 1;
    bool contacted = false;
    M3DXVector3 base(m_vPos.x, 0, m_vPos.z);
    int rot = m_nRotAngle;
    int i = 0;
    while (i < MAX_FRAME) {
        h -= vy;
        dist += s;
        if (h < 0) {
            vy = vy > 75 ? -(vy * (rain ? 7 : 8) / 16) : 0;
            h = 0;
            contacted = true;
        }
        if (contacted && i > 0) rot += RotStep(int64_t(10) * s);
        WriteSample(i, base + M3DXVector3(0, h, 0) + vh.Vec3FromCoordinateAndLen(dist, D.x, D.z), rot);
        ++i;
        int drag = s > 100 ? 2 : s > 20 ? s / 30 : 0;
        if (h > 0) {
            s -= drag;
        } else {
            // Outside 11 to 799 the friction keeps its last value, 51 at the start. With an end
            // speed given, this friction alone slows the ball on the ground, and it may roll past
            // the point.
            if (s >= 11 && s <= 799) friction = (s - 10) * slope / 790 + 2;
            // A flick to rest at a point comes to rest there, as a pass does.
            s -= d == 0 ? RestAtPoint(friction, s, len - dist, 51) : friction;
        }
        s = Clamp0(s);
        bool stopped = s == 0 || (fixed && i >= 299);
        if (stopped && vy == 0 && h == 0) break;
        vy += 112;
    }
    m_nFrameCount = i;
    m_nTargetFrame = i - 1;
    m_vTargetPos = m_FramePos[i - 1];
    FinishDestination();
    m_nCurFrame = m_nTimeInFrame = 0;
}
