// Goalkeeper decisions that read the animation data: the hands per behaviour and key frame, which
// dive or catch reaches the ball, the save behaviour of a replayed action and where a keeper lands when
// he gets up from a dive. Where he stands and when he rushes out: Player_KeeperPosition.cpp.
#include <cstdlib>
#include <initializer_list>
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/FootBallCaptureInfo.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
// Keeps a keeper's hands and the ball in step during a save and after it. GetGKSaveBallAction
// finds where the flight passes the keeper and offers behaviours to TrySave, whose test predicts
// the ball at the contact frame, places the hands from the capture table and checks the gap
// between them; the first match wins. MoveKeeperForLanding uses the same hand table, or fixed
// offsets, to shift the keeper when a dive ends. It reads the old behaviour from m_Status, so it
// must run before that is replaced.
const _FOOTBALL_CaptureInfo* CaptureEntry(int behavior) {
    if (behavior < CAPTURE_FIRST_BEHAVIOR || behavior >= CAPTURE_FIRST_BEHAVIOR + CAPTURE_INFO_COUNT) return nullptr;
    CGlobal* g = GetGlobal();
    // A table held by the global object takes precedence over the built-in one.
    const _FOOTBALL_CaptureInfo* table =
        g && g->m_pFootBallCaptureInfo ? g->m_pFootBallCaptureInfo : k_starrCaptureInfo;
    const _FOOTBALL_CaptureInfo* e = &table[behavior - CAPTURE_FIRST_BEHAVIOR];
    // An entry without frames counts as missing, so callers that get one can clamp to at least one
    // row.
    return e->pFrames && e->nRows > 0 ? e : nullptr;
}

// Landing moves of the side dives: {along the facing, along the side} to 138 and to 164, after the
// 3000 along the direction. The side is the facing turned +0x4000 or -0x4000 by the behaviour.
struct Landing {
    // Both behaviours of a pair share these lengths; SideTurnsPlus decides which way the sideways
    // part goes.
    short first, last;
    short toGetUp[2], toStand[2];
};
// clang-format off
const Landing kLandings[] = {
    {155, 156, {1500, 1000},  {1000, 500}},
    {157, 158, {1500, 1100},  {1000, 1000}},
    {159, 160, {1000, 1300},  {0, 0}},
    {176, 177, {500, -1000},  {0, 0}},
    {180, 181, {0, 1300},     {0, 0}},
    {182, 183, {30, 1400},    {2000, 1000}},
    {184, 185, {250, 200},    {0, 0}},
};
// clang-format on
bool SideTurnsPlus(int b) {
    // Names one behaviour from each pair in kLandings. It is the first of the pair except for 176
    // and 177, where it is the second.
    switch (b) {
        case 155:
        case 157:
        case 159:
        case 177:
        case 180:
        case 182:
        case 184: return true;
        default: return false;
    }
}
// Keep in step with MoveKeeperForLanding: 154 and 166 are placed by their hands, while the others
// need a row in kLandings or they would get just the 3000 step.
bool LandsFrom(int b) { return (b >= 154 && b <= 160) || b == 166 || b == 176 || b == 177 || (b >= 180 && b <= 185); }
}  // namespace

// Gives the hand offset before turning; callers rotate it by the facing. Without a table entry it
// writes zero and returns 0, which puts the hands at the player's own position.
int CPlayer::GetGKHandPosByBehavior(M3DXVector3* out, int behavior, int keyFrame, int exact) const {
    const _FOOTBALL_CaptureInfo* e = CaptureEntry(behavior);
    if (!e) {
        *out = M3DXVector3();
        return 0;
    }
    // Without exact, key frames are scaled by one and a half and rounded down, so 7 reads row 10.
    // With exact the number is the row itself.
    int row = exact ? keyFrame : keyFrame * 3 / 2;
    // Late key frames read the last row rather than past the table.
    if (row >= e->nRows) row = e->nRows - 1;
    if (row < 0) row = 0;
    const _FOOTBALL_CaptureFrame& f = e->pFrames[row];
    *out = M3DXVector3(e->bMirrored ? -f.x : f.x, f.y, f.z);
    return 1;
}

// For example, action 97 gives 157 mirrored and 158 plain. The answer is 150 for a player who is
// not a keeper and for unlisted cases, such as 95 mirrored, although 95 plain gives 154.
int CPlayer::GetGKSaveBehaviorFromAction(int action, int mirrored) const {
    // clang-format off
    static const short kMirrored[][2] = {{93, 151}, {96, 155}, {97, 157}, {98, 159}, {105, 167}, {106, 169},
                                         {107, 171}, {109, 176}, {110, 178}, {111, 180}, {112, 182}, {113, 184}};
    static const short kPlain[][2] = {{93, 152}, {94, 153}, {95, 154}, {96, 156}, {97, 158}, {98, 160}, {99, 161},
                                      {100, 162}, {101, 163}, {102, 164}, {103, 165}, {104, 166}, {105, 168},
                                      {106, 170}, {107, 172}, {108, 173}, {109, 177}, {110, 179}, {111, 181},
                                      {112, 183}, {113, 185}};
    // clang-format on
    if (!IsGK()) return 150;
    if (mirrored) {
        for (const auto& m : kMirrored)
            if (m[0] == action) return m[1];
    } else {
        for (const auto& m : kPlain)
            if (m[0] == action) return m[1];
    }
    return 150;
}

void CPlayer::MoveKeeperForLanding(int behavior) {
    const int old = m_Status.nBehavior;
    if (!IsGK() || (behavior != 164 && behavior != 138) || !LandsFrom(old)) return;
    CVectorHelper vh;
    const int facing = m_Status.nFacing;
    M3DXVector3& pos = m_Status.vPos;
    M3DXVector3 stand;
    // Row 0 of 164 serves as the hand position after landing, for 138 too. Subtracting it, turned
    // by the facing, from a point in the world gives the body position that puts the hands there.
    GetGKHandPosByBehavior(&stand, 164, 0, 1);
    const M3DXVector3 standTurned = vh.Vec3FromVecAndDegree(stand, facing);
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (ball && ball->GetCapture() == this) {
        pos = ball->m_vPos - standTurned;
    } else if (old == 154 || old == 166) {
        // A key frame is 512 clock units. For 138 the current clock picks the row, so 5120 gives
        // 10; for 164 it is counted back from the end, so a length of 10240 gives 19 - 1 = 18.
        int key = behavior == 138 ? m_Anim.nClock >> 9 : ((m_Anim.nClockLength - 512) >> 9) - 1;
        M3DXVector3 hand;
        GetGKHandPosByBehavior(&hand, old, key, 1);
        // Adding the old hand offset and subtracting the new one leaves the hands where the dive
        // had them. For 166 the old offset is turned by a further half circle.
        pos += vh.Vec3FromVecAndDegree(hand, facing + (old == 166 ? 0x8000 : 0)) - standTurned;
    } else {
        // Going from 157 to 138 moves him 3000 along the direction, 1500 along the facing and 1100
        // along the facing plus 0x4000. Going to 164 makes the last two 1000 each.
        pos += vh.Vec3FromDirAndLen(3000, m_Status.nDirection);
        for (const Landing& l : kLandings) {
            if (old != l.first && old != l.last) continue;
            const short* move = behavior == 138 ? l.toGetUp : l.toStand;
            const int side = facing + (SideTurnsPlus(old) ? 0x4000 : -0x4000);
            pos += vh.Vec3FromDegreeAndLen(move[0], facing);
            pos += vh.Vec3FromDegreeAndLen(move[1], side);
        }
    }
    // Ball and hand positions carry height into the sums above, so he is put back on the ground.
    pos.y = 0;
}

namespace {
int GroundLen(const M3DXVector3& v) { return CVectorHelper::Distance(v.x, v.z); }

// A save behaviour whose hands meet the ball on its way: front catches are tried with side test 1,
// the side dives with side test 2.
bool TrySave(CPlayer* keeper, int behavior, int side, _PlayerGetBallParam* out) {
    // Filling a local record leaves the caller's output untouched after a failed try, so
    // candidates can be tried in a row.
    _PlayerGetBallParam rec;
    CAnimationManager::GetPlayerKeyFrameInfo(behavior, &rec);
    rec.nBehavior = static_cast<uint8_t>(behavior);
    if (!keeper->CheckGKHandCanCollideBallInFuture(&rec, side)) return false;
    *out = rec;
    return true;
}
}  // namespace

// Tests whether hands and ball meet nContactFrame frames from now, by height, angle and distance.
// On success vOffset receives the ground gap from hands to ball; on failure the record is
// unchanged.
int CPlayer::CheckGKHandCanCollideBallInFuture(_PlayerGetBallParam* rec, int side) {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (!ball || !rec) return 0;
    const _PlayerStatus& st = m_Status;
    const int contact = rec->nContactFrame;
    const int kind = ball->m_nState;
    M3DXVector3 B;
    ball->GetFutureFramePos(contact, &B);
    if (rec->nBehavior == BEHAVIOR_GK_SAVE_MID_GROUND && B.y < 1000) return 0;
    // A flight that ends before the contact cannot be met there; rebounds and shots fly on.
    bool flies = kind == FOOTBALL_SHOOT || kind == FOOTBALL_REFLECT || kind == FOOTBALL_REFLECT_OVERHEAD;
    // At frame 30 of 40, a contact 12 frames ahead would fall on frame 42, so an ordinary flight
    // is refused.
    if (ball->IsBallMoving() && !flies && ball->m_nCurFrame + contact >= ball->m_nFrameCount) return 0;
    if (B.y < rec->nLowHeight || B.y > rec->nHighHeight) return 0;
    CVectorHelper vh;
    M3DXVector3 hand;
    GetGKHandPosByBehavior(&hand, rec->nBehavior, contact, 0);
    const M3DXVector3 H = st.vPos + vh.Vec3FromVecAndDegree(hand, st.nFacing);
    if (std::abs(H.x) > CFootBall::GOAL_LINE_X) return 0;
    const M3DXVector3 way(B.x - H.x, 0, B.z - H.z);
    // This is the angle of the gap between hands and ball, not of the ball seen from his body.
    const int e = CVectorHelper::DegreeDiff(st.nFacing, CVectorHelper::DegreeFromCoordinate(way.x, way.z));
    const int ae = std::abs(e);
    // With 0x4000 as a quarter turn, test 1 wants the gap within 45 degrees of straight ahead or
    // straight behind. Test 2 wants it sideways, from about 60 to 150 degrees, or to 90 for a
    // cross.
    if (side == 1 && ae >= 0x2001 && ae <= 0x5FFF) return 0;
    if (side == 2 && (ae <= 10921 || ae > (kind == FOOTBALL_CROSS ? 0x4000 : 27306))) return 0;
    const int L = GroundLen(way);
    // With bounds 500 and 2000, a gap behind him may be up to 1600 long, and one elsewhere up to
    // 3100. The lower limit, 500 - 1100, is negative there and excludes nothing.
    if (ae > 0x5FFF) {
        if (L > std::abs(rec->nNearBound) + 1100) return 0;
    } else if (L < rec->nNearBound - 1100 || L > rec->nFarBound + 1100) {
        return 0;
    }
    rec->vOffset = way;
    return 1;
}

// Picks a save for the current flight and returns 1 with the record filled, or 0 with it
// untouched. The order of the tries is the order of preference.
int CPlayer::GetGKSaveBallAction(int unused, _PlayerGetBallParam* out) {
    (void)unused;
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball || !out || ball->m_nFrameCount <= 0) return 0;
    const _PlayerStatus& st = m_Status;
    if (st.nBallDist > 38400) return 0;
    const int last = ball->m_nFrameCount - 1;
    const int kind = ball->m_nState;
    const M3DXVector3 me(st.vPos.x, 0, st.vPos.z);
    const M3DXVector3 a(ball->m_FramePos[0].x, 0, ball->m_FramePos[0].z);
    const M3DXVector3 b(ball->m_FramePos[last].x, 0, ball->m_FramePos[last].z);
    M3DXVector3 nearest;
    // Drops a perpendicular from the keeper onto the line between the flight's first and last
    // points, to find the frame in which the ball passes him.
    CVectorHelper::CalculateShadowPoint(nearest, a, b, me);
    int pass = kind == FOOTBALL_CROSS ? ball->GetBallFrameByPositionShadowInCross(nearest.z)
                                      : ball->GetBallFrameByPositionShadow(nearest.x, nearest.z);
    // A frame already gone or beyond the destination is replaced by the one before the
    // destination; the clamps after it keep the index inside the stored frames.
    if (pass > ball->m_nDestFrame || pass < ball->m_nCurFrame) pass = ball->m_nDestFrame - 1;
    if (pass < 0) pass = 0;
    if (pass > last) pass = last;
    const M3DXVector3& at = ball->m_FramePos[pass];
    const M3DXVector3 rel(at.x - me.x, 0, at.z - me.z);
    // Sideways distance of the passing ball from the line along his facing.
    CVectorHelper vh;
    const M3DXVector3 along = vh.Vec3FromDegreeAndLen(4096, st.nFacing);
    // The facing vector is 4096 long, so shifting the cross product by 12 gives plain distance: a
    // ball 3000 to the side yields 3000. The 64-bit products keep large positions from
    // overflowing.
    const int lateral = static_cast<int>(std::llabs(int64_t(along.x) * rel.z - int64_t(along.z) * rel.x) >> 12);
    const int f = CVectorHelper::DegreeDiff(st.nFacing, CVectorHelper::DegreeFromCoordinate(rel.x, rel.z));
    const bool owned = ss->pBallOwner != nullptr;
    if (lateral <= 2000) {
        // Behaviour 154 is skipped for a dribbled ball, for a rebounding or still one that has an
        // owner, and while he is already saving.
        bool carried = kind == FOOTBALL_DRIBBLE || ((kind == FOOTBALL_REFLECT || kind == FOOTBALL_STILL) && owned) ||
                       st.nState == PLAYER_STATE_GK_SAVE;
        if (!carried && TrySave(this, 154, 1, out)) return 1;
        for (int beh : {f < 0 ? 151 : 152, 165, 173, 166})
            if (TrySave(this, beh, 1, out)) return 1;
        int ballSide = CVectorHelper::DegreeDiff(st.nFacing, st.nBallAngle);
        if (TrySave(this, ballSide < 0 ? 176 : 177, 1, out)) return 1;
        // A ball without an owner that passes this close gets no side dive; with an owner the
        // dives below are still tried.
        if (!owned) return 0;
    }
    // From frame 21 on, a ball passing more than 10240 from the middle in z rules out the dives
    // numbered 180 and up.
    const bool late = ball->m_nCurFrame >= 21 && std::abs(at.z) > 10240;
    if (f < 0) {
        if (TrySave(this, 151, 1, out)) return 1;
        // These six are the dives that SideTurnsPlus turns by plus 0x4000; the other branch tries
        // their partners in the same order.
        for (int beh : {159, 180, 157, 182, 155, 184}) {
            if (late && beh >= 180) continue;
            if (TrySave(this, beh, 2, out)) return 1;
        }
    } else {
        if (TrySave(this, 152, 1, out)) return 1;
        for (int beh : {160, 181, 158, 183, 156, 185}) {
            if (late && beh >= 180) continue;
            if (TrySave(this, beh, 2, out)) return 1;
        }
    }
    return 0;
}
