// The dribble pool's shot: whether the owner shoots, at which side of the goal, and the long shot's score.
#include <algorithm>
#include <cstdlib>
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/DribblePool_Reads.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"

using namespace dribblepool;

namespace {

// Half the width of the goal mouth, whose posts stand at this z on either side of 0.
const int kPostZ = 10240;

}  // namespace

// ---- the shot ----

int CDribblePool::CheckShoot() {
    CPlayer* me = GetMember(0);
    // Leaving here keeps the window of an earlier call in m_nShootLow and m_nShootHigh.
    // OwnerDecision lets it lead to a shot only outside the own half.
    if (InOwnHalf(me)) return 0;
    _CPUDecision options[CTeam::PLAYER_COUNT];
    int best = -1, bestScore = 0;
    for (int j = 0; j < CTeam::PLAYER_COUNT; ++j) {
        CPlayer* p = m_pTeam->GetPlayer(j);
        if (!Available(p)) continue;
        // The owner's window has to be stored before GetShootScore runs for him, since that reads
        // it from the members instead of working it out again.
        if (p == me)
            CheckShootAngle(me, &m_nShootLow, &m_nShootHigh);
        else if (!p->IsInForbiddenZone(0))
            continue;
        options[j] = GetShootScore(p);
        // On equal scores the lower slot stays ahead.
        if (options[j].nScore > bestScore) {
            bestScore = options[j].nScore;
            best = j;
        }
    }
    if (best < 0) return 0;
    int low = m_nShootLow, high = m_nShootHigh;
    CPlayer* bestPlayer = m_pTeam->GetPlayer(best);
    // The team-mate's window is worked out afresh, and where the keeper splits the goal the side
    // may be drawn differently from the one he was scored on.
    if (bestPlayer != me) CheckShootAngle(bestPlayer, &low, &high);
    // With 1500 of his own against a team-mate's 2400, two thirds of the latter is 1600, so the
    // ball goes to the team-mate.
    int mine = m_nShootHigh - m_nShootLow;
    // A narrow window of his own gives way to a team-mate's clearly wider one.
    if (mine <= 1800 && (high - low) * 2 / 3 >= mine)
        m_CurDecision = options[best];
    else
        m_CurDecision = options[me->m_nPosIndex];
    return 1;
}

// For the owner this rates a shot; for a team-mate it rates the pass that would put him in front
// of goal. An empty decision with score 0 means neither.
_CPUDecision CDribblePool::GetShootScore(CPlayer* player) {
    _CPUDecision none;
    CPlayer* me = GetMember(0);
    const M3DXVector3& ball = Ball()->m_vPos;
    const CPlayer* keeper = OpTeam()->GetPlayer(0);
    const bool keeperOn = Available(keeper);
    // With no keeper available the distance is the largest int, so the tests below treat him as
    // far away.
    const int keeperToBall = keeperOn ? keeper->m_Status.nBallDist : 0x7FFFFFFF;
    const int goalX = m_pTeam->ConvertPos(kGoalX);
    const bool striker = Skill(player, 2);
    const M3DXVector3& at = player->m_Status.vPos;
    if (striker) {
        // The skill removes the limit on distance but asks for a central ball and a difficulty of
        // at least 2.
        if (std::abs(ball.z) > 22784 || GetDifficult() < 2) return none;
    } else if (CVectorHelper::Distance(goalX - at.x, at.z) / 256 > 128 && keeperToBall > 32000) {
        return none;
    }
    if (player == me && !striker && GetOpPlayerAroundMe(me, 0) < 4 && keeperToBall > 24576 && keeperOn &&
        std::abs(at.x) < std::abs(keeper->m_Status.vPos.x))
        return none;
    // The test uses the size of x alone and cannot tell the two ends apart; CheckShoot has already
    // turned away an owner in his own half.
    if (std::abs(at.x) / 256 < 262) return none;

    int low = 0, high = 0;
    if (player == me) {
        low = m_nShootLow, high = m_nShootHigh;
    } else {
        CheckShootAngle(player, &low, &high);
    }
    // A window of 3000 gives 2, and a keeper near the ball makes it 4, so the owner's shot scores
    // 4 * 240 = 960. For a team-mate w only decides whether he is considered.
    int w = (low != 0 || high != 0) ? (high - low) / 1200 : 0;
    if (w > 0 && keeperToBall < 32000) w += 2;

    if (player == me) {
        if (w <= 0) return none;
        // Power by the length of the shot along the window's middle to the goal line.
        CVectorHelper vh;
        M3DXVector3 along = at + vh.Vec3FromDegreeAndLen(4096, (low + high) / 2);
        int z = CVectorHelper::CalculateIntersectYByLine(at.x, at.z, along.x, along.z, goalX);
        // The largest int is taken as no crossing, and the centre of the goal stands in for it.
        if (z == 0x7FFFFFFF) z = 0;
        int len = CVectorHelper::Distance(goalX - at.x, z - at.z) / 256;
        _CPUDecision shot;
        shot.nKind = CPU_DECISION_SHOT;
        shot.nScore = w * 240;
        // The vector holds no place here but the window's two angles and the power: 20 up to a
        // length of 60, then one more for every 6, so 120 gives 30.
        shot.vPoint = M3DXVector3(low, high, len <= 60 ? 20 : 20 + (len - 60) / 6);
        return shot;
    }

    if (IsPlayerOffside(player) || w <= 0) return none;
    const int dist = player->m_Status.nBallDist;
    int through = 0, pass = 0, lng = 0;
    M3DXVector3 dest = at;
    _CPUDecision longOption;
    longOption.pTarget = player;
    longOption.vPoint = at;
    if (dist > 10752 && dist < 92160) {
        // The three pass scores count in steps of 100, 80 and 20; these factors bring a step of
        // each to 120 so that they can share one draw.
        through = GetThroughPassScore(player, &dest) * 120 / 100;
        pass = GetShortPassScore(player, -1) * 120 / 80;
    }
    if (dist > 71680 && dist < 140800) {
        lng = GetLongPassScore(player, -1) * 120 / 20;
        if (m_pTeam->IsInOpCorner(me)) {
            // A long score of 60 has become 360 by now; it counts as 2880 from the corner and as
            // 90 elsewhere.
            lng *= 8;
            longOption.nKind = CPU_DECISION_CROSS;
            longOption.vPoint = CrossAim(at.x, at.z, dist);
        } else {
            lng /= 4;
            longOption.nKind = CPU_DECISION_LONG_PASS;
        }
    }
    _CPUDecision out;
    int total = through + pass + lng;
    if (total > 0) {
        // With 600 for the through ball and 630 for the short one, a roll of 700 passes the first
        // and picks the second. The result keeps the weight of the kind drawn, not the total.
        int r = MathKV::Random(total);
        if (r < through) {
            out.nKind = CPU_DECISION_THROUGH_PASS, out.nScore = through, out.pTarget = player, out.vPoint = dest;
        } else if (r - through < pass) {
            out.nKind = CPU_DECISION_SHORT_PASS, out.nScore = pass, out.pTarget = player, out.vPoint = at;
        } else {
            out = longOption;
            out.nScore = lng;
        }
    }
    if (!player->IsInForbiddenZone(0)) out.nScore /= 2;
    return out;
}

int CDribblePool::CheckShootAngle(CPlayer* player, int* low, int* high) {
    const M3DXVector3& at = player->m_Status.vPos;
    const int goalX = m_pTeam->ConvertPos(kGoalX);
    int a = CVectorHelper::DegreeFromCoordinate(goalX - at.x, kPostZ - at.z);
    int b = CVectorHelper::DegreeFromCoordinate(goalX - at.x, -kPostZ - at.z);
    int lo = std::min(a, b), hi = std::max(a, b);
    const CPlayer* keeper = OpTeam()->GetPlayer(0);
    if (Available(keeper) && keeper->IsBlockDoor()) {
        int dist = keeper->m_Status.nBallDist;
        // Half the angle the keeper's body covers as seen from the ball, growing as he gets nearer
        // and left at 0 beyond 16000.
        int h = dist > 16000 ? 0 : FX_Atan2Idx(1200, dist);
        int k = AngleFromBall(keeper);
        int left = (k - h) - lo, right = hi - (k + h);
        bool takeLeft;
        // A gap more than twice as wide as the other is always taken. Otherwise the draw follows
        // the widths: with 3000 on the left and 2000 on the right, the left comes up about three
        // times in five.
        if (2 * right < left) {
            takeLeft = true;
        } else if (2 * left >= right) {
            int range = hi - lo - 2 * h;
            // His body covers the whole mouth: no gap to draw between.
            if (range < 0) {
                *low = *high = 0;
                return 1;
            }
            takeLeft = left >= MathKV::Random(range);
        } else {
            takeLeft = false;
        }
        if (takeLeft)
            hi = k - h;
        else
            lo = k + h;
        // The side taken is shut too: no window rather than one turned inside out.
        if (hi < lo) lo = hi = 0;
    }
    *low = lo;
    *high = hi;
    // The result is 1 on every path, so a closed goal shows only in both angles being 0.
    return 1;
}

int CDribblePool::GetLongShootScore(CPlayer* player, int low, int high) {
    (void)player;
    const M3DXVector3& ball = Ball()->m_vPos;
    int middle = (low + high) / 2, n = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT && n < 2; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (Available(o) && m_pTeam->IsPlayerInSector(middle, 5461, 12800, o, nullptr, nullptr, false, ball)) ++n;
    }
    // The width counts in whole steps of 300, so 1000 gives 300 points and anything under 300
    // gives none.
    return n >= 2 ? (high - low) / 300 * 100 : 0;
}
