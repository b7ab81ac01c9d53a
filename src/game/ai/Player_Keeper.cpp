// Goalkeeper decisions: positioning, rushing out and the choice of saves; here the parts that read
// the animation data: the hands per behaviour and key frame, the save behaviour of a replayed action
// and where a keeper lands when he gets up from a dive.
#include "game/Global.h"
#include "game/ai/FootBall.h"
#include "game/ai/FootBallCaptureInfo.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
const _FOOTBALL_CaptureInfo* CaptureEntry(int behavior) {
    if (behavior < CAPTURE_FIRST_BEHAVIOR || behavior >= CAPTURE_FIRST_BEHAVIOR + CAPTURE_INFO_COUNT) return nullptr;
    CGlobal* g = GetGlobal();
    const _FOOTBALL_CaptureInfo* table =
        g && g->m_pFootBallCaptureInfo ? g->m_pFootBallCaptureInfo : k_starrCaptureInfo;
    const _FOOTBALL_CaptureInfo* e = &table[behavior - CAPTURE_FIRST_BEHAVIOR];
    return e->pFrames && e->nRows > 0 ? e : nullptr;
}

// Landing moves of the side dives: {along the facing, along the side} to 138 and to 164, after the
// 3000 along the direction. The side is the facing turned +0x4000 or -0x4000 by the behaviour.
struct Landing {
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
bool LandsFrom(int b) { return (b >= 154 && b <= 160) || b == 166 || b == 176 || b == 177 || (b >= 180 && b <= 185); }
}  // namespace

int CPlayer::GetGKHandPosByBehavior(M3DXVector3* out, int behavior, int keyFrame, int exact) const {
    const _FOOTBALL_CaptureInfo* e = CaptureEntry(behavior);
    if (!e) {
        *out = M3DXVector3();
        return 0;
    }
    int row = exact ? keyFrame : keyFrame * 3 / 2;
    // Late key frames read the last row rather than past the table.
    if (row >= e->nRows) row = e->nRows - 1;
    if (row < 0) row = 0;
    const _FOOTBALL_CaptureFrame& f = e->pFrames[row];
    *out = M3DXVector3(e->bMirrored ? -f.x : f.x, f.y, f.z);
    return 1;
}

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
    GetGKHandPosByBehavior(&stand, 164, 0, 1);
    const M3DXVector3 standTurned = vh.Vec3FromVecAndDegree(stand, facing);
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (ball && ball->GetCapture() == this) {
        pos = ball->m_vPos - standTurned;
    } else if (old == 154 || old == 166) {
        int key = behavior == 138 ? m_Anim.nClock >> 9 : ((m_Anim.nClockLength - 512) >> 9) - 1;
        M3DXVector3 hand;
        GetGKHandPosByBehavior(&hand, old, key, 1);
        pos += vh.Vec3FromVecAndDegree(hand, facing + (old == 166 ? 0x8000 : 0)) - standTurned;
    } else {
        pos += vh.Vec3FromDirAndLen(3000, m_Status.nDirection);
        for (const Landing& l : kLandings) {
            if (old != l.first && old != l.last) continue;
            const short* move = behavior == 138 ? l.toGetUp : l.toStand;
            const int side = facing + (SideTurnsPlus(old) ? 0x4000 : -0x4000);
            pos += vh.Vec3FromDegreeAndLen(move[0], facing);
            pos += vh.Vec3FromDegreeAndLen(move[1], side);
        }
    }
    pos.y = 0;
}
