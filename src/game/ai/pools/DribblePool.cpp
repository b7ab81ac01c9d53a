// The dribble pool's membership, what its steps share, and its update: the owner's choice carried out,
// the ball cleared when he is pinned in his own end, or the dribble.
#include "game/ai/pools/DribblePool.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/DribblePool_Reads.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"

int CDribblePool::nDecisionDelayFrames = 0;
int CDribblePool::nDribbleDirChangeDelayFrames = 0;

using namespace dribblepool;

// ---- membership ----

void CDribblePool::InitializePool(CTeam* team) {
    m_pTeam = team;
    SetCapacity(1);
    m_nWaitCounter = 0;
    m_nUpdateMark = 0;
    m_nSpecialDribbleAge = -1;
    m_nLongPassCoolDown = -1;
    Clean();
}

// Makes the player the only member. A different member is removed first, and the newcomer leaves
// his old pool before the pointers change, so that he is never listed in two pools at once. The
// state of the previous owner's dribble is then reset.
int CDribblePool::Add(int slot) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (!p || p->IsHumanControlled()) return 0;
    if (CPlayer* member = GetMember(0)) {
        if (member == p) return 0;
        Remove(member->m_nPosIndex);
    }
    if (CAIPool* old = p->m_Status.pAIPool) old->Remove(slot);
    m_pMembers[0] = p;
    m_nCount = 1;
    p->m_Status.pAIPool = this;
    // The target starts at his own position, so a dribble started before one is worked out does
    // not head for the last owner's target.
    m_vDribbleTarget = p->m_Status.vPos;
    m_bSprint = 0;
    m_bActionTaken = 0;
    m_nSpecialDribbleCode = -1;
    m_nDribbleMode = DRIBBLE_STRAIGHT;
    m_nWaitCounter = 0;
    m_nLastDecisionKind = CPU_DECISION_NONE;
    nDecisionDelayFrames = 0;
    nDribbleDirChangeDelayFrames = 0;
    return 1;
}

int CDribblePool::Remove(int slot) {
    m_bActionTaken = 0;
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (m_nCount == 0 || !p || m_pMembers[0] != p) return -1;
    // His pool pointer is cleared only while it still names this pool; a pool he has joined since
    // keeps him.
    if (p->m_Status.pAIPool == this) p->m_Status.pAIPool = nullptr;
    m_pMembers[0] = nullptr;
    m_nCount = 0;
    return 0;
}

// ---- what the steps share ----

_TeamShareStatus* CDribblePool::Share() const { return m_pTeam ? m_pTeam->m_pShareStatus : nullptr; }
CFootBall* CDribblePool::Ball() const { return Share() ? Share()->pFootBall : nullptr; }
CPlayer* CDribblePool::Owner() const { return Share() ? Share()->pBallOwner : nullptr; }
CTeam* CDribblePool::OpTeam() const { return m_pTeam ? m_pTeam->m_pOpTeam : nullptr; }
bool CDribblePool::InOwnHalf(const CPlayer* p) const { return m_pTeam->IsPlayerInDefenceSide(p); }
// Directions run 0..15 round the pitch: 4 is +x, 12 is -x, 8 is +z and 0 is -z.
int CDribblePool::AttackDir() const { return m_pTeam->m_nAttackDirection > 0 ? 4 : 12; }

bool CDribblePool::InKickOffStart() const {
    const _TeamShareStatus* s = Share();
    return s && (s->nPrevMatchState == MATCH_STATE_KICKOFF_GOAL || s->nPrevMatchState == MATCH_STATE_KICKOFF) &&
           s->nMatchStateUpdates < KICK_OFF_UPDATES;
}

bool CDribblePool::SectorHolds(const CPlayer* owner, int centre, int half, int max) const {
    return m_pTeam->GetBlockPlayerInSectorByDis(centre, half, max, nullptr, false, owner->m_Status.vPos) >= 0;
}

M3DXVector3 CDribblePool::CrossAim(int startX, int z, int dist) const {
    int sign = m_pTeam->m_nAttackDirection > 0 ? 1 : -1;
    // The lead grows with the distance. From startX 100000 attacking +x, a dist of 70400 gives 275
    // * 26000 / 672 + 4000 = 14639, so x is 114639 and the power in y is 70400 / 1408 = 50.
    int x = startX + sign * ((dist / 256) * 26000 / 672 + 4000);
    // Never short of the box's edge, never behind the goal line.
    if (std::abs(x) < 102160) x = (x < 0 || (x == 0 && sign < 0)) ? -102160 : 102160;
    x = std::max(-132668, std::min(132668, x));
    return M3DXVector3(x, std::max(45, dist / 1408), z);
}

// ---- one update ----

void CDribblePool::Update() {
    CPlayer* me = GetMember(0);
    if (!me) {
        m_nLongPassCoolDown = -1;
        return;
    }
    // The ball has gone to someone else or to nobody, so the member is dropped before anything
    // below acts for him.
    if (Owner() != me) {
        Remove(me->m_nPosIndex);
        return;
    }
    // While an action rests the counter measures the rest; otherwise it counts the updates in
    // which the pool is at work.
    if (m_bActionTaken) {
        if (m_nWaitCounter++ > REST_UPDATES) m_bActionTaken = 0;
        return;
    }
    ++m_nWaitCounter;
    // Has to come before the choices: it sets the dribble mode that DoDribble and GetCloseOpPlayer
    // read, and it still sees the decision left by the update before.
    UpdateAttackDirection();
    M3DXVector3 ballAt = Ball()->m_vPos;
    ballAt.y = 0;

    int r = 0;
    // The shot is weighed on every working update, even while the delay holds back the positional
    // choice below.
    const int shot = CheckShoot();
    if (shot) r = DoDecision();
    // A shot that waits for the ball at his feet: he goes on to it instead of standing where he is.
    // Without one he plays on, or an owner in the box out of range would never pass nor go nearer.
    if (shot && r == 0 && me->IsInForbiddenZone(0) && std::abs(m_nShootHigh - m_nShootLow) > 1800) {
        m_vDribbleTarget = ballAt;
        FollowDribbleTarget();
        return;
    }
    if (r != 0 || nDecisionDelayFrames != 0) {
        // Below zero it keeps counting down: only a new owner sets it back to 0.
        --nDecisionDelayFrames;
        if (r != 0 && m_CurDecision.nKind != CPU_DECISION_DRIBBLE) return;
    } else {
        if (CheckPosition()) r = DoDecision();
        if (r != 0) {
            int difficulty = GetDifficult();
            // The easier levels think more slowly: 80 updates at difficulty 0 and 60 at 1. Higher
            // levels leave the delay as it is.
            if (difficulty == 0 || difficulty == 1) nDecisionDelayFrames = (4 - difficulty) * 20;
            if (m_CurDecision.nKind != CPU_DECISION_DRIBBLE) return;
        } else {
            m_vDribbleTarget = ballAt;
        }
    }

    m_nOpAround = GetOpPlayerAroundMe(me, 0);
    const int x = me->m_Status.vPos.x;
    // Deep means at least 229 * 256 = 58624 from the halfway line. By the weights of the count,
    // one opponent close by or two farther off are enough.
    if ((x / 256 > 228 || x / 256 < -228) && InOwnHalf(me) && m_nOpAround >= 2) {
        // Pinned in his own end: clear the ball, whatever the delay says.
        nDecisionDelayFrames = 0;
        nDribbleDirChangeDelayFrames = 0;
        M3DXVector3 point;
        if (CheckOutOfTrouble(me, point)) {
            // The same kick code as a long pass, but with no target player.
            m_bActionTaken = me->TestActionAvailable(1, 100, nullptr, &point, 0);
            if (m_bActionTaken) return;
        }
        DoDribble();
        return;
    }
    if (r == 0) DoDribble();
}

// Carries out m_CurDecision and returns nonzero only when a kick was started. After a failure the
// decision becomes a dribble with score 0, so another call stops at the score test until a new
// choice has been written.
int CDribblePool::DoDecision() {
    _CPUDecision& d = m_CurDecision;
    if (d.nScore < 1) return 0;
    CPlayer* me = GetMember(0);
    M3DXVector3 point = d.vPoint;
    const int kind = d.nKind;
    // At difficulty 0 half the passes are let go and the owner keeps the ball instead.
    auto declined = [this]() { return GetDifficult() == 0 && MathKV::Random(10000) > 5000; };
    switch (kind) {
        case CPU_DECISION_SHORT_PASS:
        case CPU_DECISION_THROUGH_PASS:
        case CPU_DECISION_LONG_PASS:
            if (declined()) {
                m_bActionTaken = 0;
                break;
            }
            if (kind == CPU_DECISION_SHORT_PASS) {
                // A short pass goes to where the receiver stands now; the through and long passes
                // use the point stored with the decision.
                M3DXVector3 at = d.pTarget ? d.pTarget->m_Status.vPos : point;
                m_bActionTaken = me->TestActionAvailable(2, 100, d.pTarget, &at, 0);
            } else if (kind == CPU_DECISION_THROUGH_PASS) {
                m_bActionTaken = me->TestActionAvailable(0x8002, 100, d.pTarget, &point, 0);
            } else {
                m_bActionTaken = me->TestActionAvailable(1, 100, d.pTarget, &point, 0);
                // The cool-down starts only when the kick was accepted, so a refused long pass
                // does not hold back the next.
                if (m_bActionTaken) m_nLongPassCoolDown = 0;
            }
            break;
        case CPU_DECISION_CROSS: {
            // A cross carries its power in y, as CrossAim packs it. It is taken out and y zeroed
            // before the vector serves as a place on the pitch.
            int power = point.y;
            point.y = 0;
            m_bActionTaken = me->TestActionAvailable(0xC001, power, d.pTarget, &point, 0);
            break;
        }
        // Here x and y are the two edges of the shooting window and z is the power. Attacking +x,
        // a window of 10000 to 20000 gives 20000, as y is above 0x4000 (16384); one of 10000 to
        // 15000 gives 10000.
        case CPU_DECISION_SHOT: {
            // Along one edge of the window, kept within an arc ahead.
            int h;
            if (m_pTeam->m_nAttackDirection > 0)
                h = std::max(2800, std::min(29000, point.y > 0x4000 ? point.y : point.x));
            else
                h = std::max(29000, std::min(60000, point.y > 0xC000 ? point.y : point.x));
            CVectorHelper vh;
            M3DXVector3 dest = vh.Vec3FromDegreeAndLen(4096, h);
            me->CovertShootDirToDest(&dest);
            m_bActionTaken = me->TestActionAvailable(4, point.z, nullptr, &dest, 0);
            break;
        }
        default: DoDribble(); break;
    }
    if (kind >= CPU_DECISION_SHORT_PASS && kind <= CPU_DECISION_CROSS && kind != CPU_DECISION_LONG_PASS_IMPOSSIBLE) {
        if (m_bActionTaken) {
            m_nUpdateMark = Share()->nMatchStateUpdates;
            m_nWaitCounter = 0;
        } else {
            DoDribble();
        }
    }
    m_nLastDecisionKind = static_cast<uint8_t>(kind);
    if (m_bActionTaken) {
        // A new kick lifts the direction-mark lock, so the next dribble judges its ways afresh.
        if (kind != CPU_DECISION_DRIBBLE) nDribbleDirChangeDelayFrames = 0;
        return m_bActionTaken;
    }
    d = _CPUDecision();
    d.nKind = CPU_DECISION_DRIBBLE;
    return 0;
}
