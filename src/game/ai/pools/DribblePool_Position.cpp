// The dribble pool's positional choice: its candidates by where the owner stands, one drawn by weight.
#include <cstdlib>
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/DribblePool_Reads.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"

using namespace dribblepool;

// ---- the positional choice ----

// The owner's own entry: dribbling on, or a long shot from his window when it scores no less.
_CPUDecision CDribblePool::OwnerDecision(CPlayer* me, bool ownHalf, int* minimum) {
    _CPUDecision e;
    e.nKind = CPU_DECISION_DRIBBLE;
    e.nScore = *minimum = GetBallOwnerScore(-1);
    const int X = std::abs(me->m_Status.vPos.x) / 256;
    const int facing = m_pTeam->ConvertDir(me->m_Status.nDirection);
    const int middle = m_pTeam->ConvertDir(CVectorHelper::DirFromDegree((m_nShootLow + m_nShootHigh) / 2));
    if (!ownHalf && X >= 264 && X < 360 && facing >= 3 && facing <= 5 && !me->m_Status.bContact &&
        (m_nShootLow != 0 || m_nShootHigh != 0) && middle >= 3 && middle <= 5) {
        int w = GetLongShootScore(me, m_nShootLow, m_nShootHigh);
        if (w >= *minimum) {
            e.nKind = CPU_DECISION_SHOT;
            e.nScore = w;
            e.vPoint = M3DXVector3(m_nShootLow, m_nShootHigh, MathKV::Random(60, 78));
        }
    }
    return e;
}

// The short or through pass to p, d from the ball.
_CPUDecision CDribblePool::PassOption(CPlayer* p, int around, int d, bool kickOff) {
    _CPUDecision pass;
    pass.pTarget = p;
    pass.vPoint = p->m_Status.vPos;
    if (d > 10752 && d < 92160) {
        int s = GetShortPassScore(p, around);
        M3DXVector3 dest = p->m_Status.vPos;
        int th = GetThroughPassScore(p, &dest);
        if (th >= s) {
            pass.nKind = CPU_DECISION_THROUGH_PASS, pass.nScore = th, pass.vPoint = dest;
        } else {
            pass.nKind = CPU_DECISION_SHORT_PASS, pass.nScore = s;
        }
        // Straight after the kick-off the ball goes back to a team-mate behind it.
        if (kickOff && CVectorHelper::DirDiffAbsIn(1, m_pTeam->ConvertDir(p->m_Status.nBallDir), 4)) {
            pass.nKind = CPU_DECISION_SHORT_PASS;
            pass.nScore = (pass.nScore + 50) * (d >= 64000 ? 16 : 256);
            pass.vPoint = p->m_Status.vPos;
        }
    }
    return pass;
}

// The long pass or cross to p (slot j), d from the ball; deep in the own end, under pressure, it
// counts more.
_CPUDecision CDribblePool::LongOption(CPlayer* me, CPlayer* p, int j, int around, int d, bool ballDeep, bool ownHalf) {
    _CPUDecision lng;
    lng.pTarget = p;
    lng.vPoint = p->m_Status.vPos;
    bool hasLong = false;
    if (d > 46080 && d < 140800 && j != 0) {
        hasLong = true;
        int L = GetLongPassScore(p, around);
        if (L > 0) {
            lng.nScore = L;
            if (m_pTeam->IsInOpCorner(me)) {
                lng.nKind = CPU_DECISION_CROSS;
                lng.vPoint = CrossAim(0, 0, d);
            } else {
                lng.nKind = CPU_DECISION_LONG_PASS;
            }
        } else {
            lng.nKind = CPU_DECISION_LONG_PASS_IMPOSSIBLE;
        }
    }
    if (hasLong && ballDeep && d > 71680 && (!ownHalf || std::abs(p->m_Status.vPos.x) <= 108031)) {
        int dir = 0, found = 0;
        // Under pressure deep in the own end, a long ball is the way out.
        if (GetCloseOpPlayer(&dir, &found) >= 0) lng.nScore = (lng.nScore + 50) * 32;
    }
    return lng;
}

// A choice's weight by where its receiver p stands against the owner: in the own half few
// defenders make passes back worth less, or none for long ones; in the other half, more near its
// corner.
void CDribblePool::WeighByPlace(_CPUDecision& e, const CPlayer* me, const CPlayer* p, int d, bool ownHalf, bool few,
                                int ownX) const {
    const bool shortKind = e.nKind == CPU_DECISION_SHORT_PASS || e.nKind == CPU_DECISION_THROUGH_PASS;
    const int px = m_pTeam->ConvertPos(p->m_Status.vPos.x);
    if (ownHalf) {
        if (few) {
            if (px <= ownX) {
                if (e.nKind == CPU_DECISION_LONG_PASS || e.nKind == CPU_DECISION_LONG_PASS_IMPOSSIBLE) {
                    e.nKind = CPU_DECISION_NONE;
                    e.nScore = 0;
                } else if (shortKind) {
                    e.nScore /= 4;
                }
            }
        } else if (px <= ownX - 3840 && shortKind) {
            e.nScore /= 2;
        }
        if (std::abs(me->m_Status.vPos.x) > 108032) e.nScore *= 2;
    } else {
        if (shortKind && px < ownX) {
            e.nScore /= 4;
            if (d > 25600) e.nScore /= 2;
        }
        if (m_pTeam->IsInOpCorner(me)) e.nScore *= 8;
    }
}

int CDribblePool::CheckPosition() {
    m_CurDecision = _CPUDecision();
    if (m_nLongPassCoolDown != -1 && ++m_nLongPassCoolDown > LONG_PASS_COOL_DOWN) m_nLongPassCoolDown = -1;
    const _TeamShareStatus* share = Share();
    const int updates = share->nMatchStateUpdates;
    if (updates <= 50) m_nUpdateMark = -DECISION_GAP;
    if (m_nUpdateMark < updates && updates - m_nUpdateMark < DECISION_GAP) return 0;

    CPlayer* me = GetMember(0);
    const M3DXVector3& ball = Ball()->m_vPos;
    const bool ownHalf = InOwnHalf(me);
    int defenders = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (Available(o) && OpTeam()->IsPlayerInDefenceSide(o)) ++defenders;
    }
    const bool few = ownHalf && defenders < 5;
    const bool kickOff = InKickOffStart();
    const int ownX = m_pTeam->ConvertPos(me->m_Status.vPos.x);
    const int ballX = m_pTeam->ConvertPos(ball.x);
    const bool ballDeep = ballX >= -136192 && ballX <= -92160 && std::abs(ball.z) < 50432;

    _CPUDecision entries[CTeam::PLAYER_COUNT];
    int minimum = 0;
    for (int j = 0; j < CTeam::PLAYER_COUNT; ++j) {
        CPlayer* p = m_pTeam->GetPlayer(j);
        if (!Available(p)) continue;
        const int around = m_nOpAround = GetOpPlayerAroundMe(p, 0);
        _CPUDecision& e = entries[j];
        if (p == me) {
            e = OwnerDecision(me, ownHalf, &minimum);
            continue;
        }
        if (IsPlayerOffside(p) || (p->IsInForbiddenZone(1) && around > 0)) continue;
        e.pTarget = p;
        e.vPoint = p->m_Status.vPos;
        const int d = p->m_Status.nBallDist;
        const _CPUDecision pass = PassOption(p, around, d, kickOff);
        const _CPUDecision lng = LongOption(me, p, j, around, d, ballDeep, ownHalf);
        const int total = pass.nScore + lng.nScore;
        if (total == 0) continue;
        if (lng.nScore == 0 || (pass.nScore != 0 && MathKV::Random(total) < pass.nScore))
            e = pass;
        else
            e = lng;
        WeighByPlace(e, me, p, d, ownHalf, few, ownX);
    }
    int chosen = SelectOneDecision(entries, CTeam::PLAYER_COUNT, minimum, 0);
    if (chosen < 0) return 0;
    m_CurDecision = entries[chosen];
    return 1;
}

int CDribblePool::SelectOneDecision(_CPUDecision* list, int count, int minimum, int forced) {
    int total = 0;
    for (int i = 1; i < count; ++i)
        if (list[i].nScore >= minimum) total += list[i].nScore;
    if (total <= 0) return -1;
    int r = MathKV::Random(total);
    for (int i = 1; i < count; ++i) {
        const _CPUDecision& e = list[i];
        if (e.nKind == CPU_DECISION_NONE || e.nScore < minimum) continue;
        if (r < e.nScore) {
            if (forced || i == count - 1) return i;
            return MathKV::Random(e.nScore) > minimum ? i : -1;
        }
        r -= e.nScore;
    }
    return -1;
}
