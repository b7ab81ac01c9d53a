// The dribble pool's dribble: the attack direction, the free ways round opponents, and the run itself.
#include <cstdlib>
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/DribblePool_Reads.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"

using namespace dribblepool;

namespace {

// The direction, 0..15, from one point to another on the ground; height plays no part.
int DirTo(const M3DXVector3& from, const M3DXVector3& to) {
    return CVectorHelper::DirFromCoordinate(to.x - from.x, to.z - from.z);
}

}  // namespace

// ---- the dribble ----

void CDribblePool::UpdateAttackDirection() {
    CPlayer* me = GetMember(0);
    int attackers = 0, defenders = 0;
    // Index 0 of both sides is left out of the counts.
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* mine = m_pTeam->GetPlayer(i);
        const CPlayer* theirs = OpTeam()->GetPlayer(i);
        if (Available(mine) && m_pTeam->IsPlayerInAttackArea(mine)) ++attackers;
        if (Available(theirs) && OpTeam()->IsPlayerInDefenceSide(theirs)) ++defenders;
    }
    // Thin means at least four fewer: 2 attackers against 6 defenders are thin, against 5 they are
    // not.
    const bool thin = attackers < defenders - 3;
    int count = 0;
    const int blocker = GetBlockPlayer(me, &count, 0);
    // Distances from the centre of the pitch in steps of 256, whichever side he is on.
    const int X = std::abs(me->m_Status.vPos.x / 256), Z = std::abs(me->m_Status.vPos.z / 256);
    const bool ownHalf = InOwnHalf(me);
    int mode = DRIBBLE_FREE;
    // With opponents in the way, a single one is taken on straight and several are gone round.
    // Near the box and not too wide, heading for the goal overrides both.
    if (blocker >= 0) {
        if (count < 2) mode = DRIBBLE_STRAIGHT;
        if (me->IsNearForbiddenZone(0) && Z <= 196) mode = DRIBBLE_TO_GOAL;
    } else if (ownHalf && X > 264) {
        mode = count >= 1 ? DRIBBLE_FREE : DRIBBLE_STRAIGHT;
    } else if (X <= 263) {
        mode = thin || count > 0 ? DRIBBLE_FREE : DRIBBLE_STRAIGHT;
    } else if (Z <= 196 && m_CurDecision.nKind != CPU_DECISION_NONE && m_CurDecision.nKind != CPU_DECISION_SHOT) {
        mode = DRIBBLE_TO_GOAL;
    } else if (X > 365) {
        mode = DRIBBLE_STRAIGHT;
    }
    // The rules from here on override the mode chosen above, and a later one beats an earlier: the
    // score first, then the kind of ball he received, and his behaviour last.
    const int own = m_pTeam->m_nGoals, theirs = OpTeam()->m_nGoals;
    if (own < theirs && mode == DRIBBLE_FREE) {
        // Behind: straight at them while there is room, and always when time runs out.
        int near = 0;
        // Difficulty 0 looks only 5120 ahead instead of 12800, so it finds room more often.
        if (GetBlockPlayer(me, &near, GetDifficult() == 0 ? 5120 : 12800) < 0) mode = DRIBBLE_STRAIGHT;
        if ((theirs - own >= 2 || Share()->nMatchClock > 840000) && !ownHalf) mode = DRIBBLE_STRAIGHT;
    }
    const int flight = Ball()->m_nState;
    if (flight == FOOTBALL_THROUGHPASS || flight == FOOTBALL_LONGPASS2) mode = DRIBBLE_STRAIGHT;
    const int b = me->m_Status.nBehavior;
    if (b == 30 || b == 31 || b == 35 || b == 36) mode = DRIBBLE_FREE;
    m_nDribbleMode = static_cast<uint8_t>(mode);
}

int CDribblePool::GetCloseOpPlayer(int* direction, int* found) {
    CPlayer* me = GetMember(0);
    const bool ownHalf = InOwnHalf(me);
    int dir = AttackDir();
    if (m_nDribbleMode == DRIBBLE_FREE) {
        dir = me->m_Status.nDirection;
    } else if (m_nDribbleMode == DRIBBLE_TO_GOAL) {
        // The position is turned so that the attacked goal lies towards +x, and the direction
        // found is turned back, which lets one formula serve both sides.
        int x = m_pTeam->ConvertPos(me->m_Status.vPos.x), z = m_pTeam->ConvertPos(me->m_Status.vPos.z);
        dir = m_pTeam->ConvertDir(CVectorHelper::DirFromCoordinate(kGoalX - x, -z));
    }
    if (direction) *direction = dir;
    // In his own half the limit is 23040, beyond it 12800; at difficulty 0 these shrink to 15360
    // and 5120.
    int limit = 23040 - (GetDifficult() == 0 ? 7680 : 0) - (ownHalf ? 0 : 10240);
    int best = -1, n = 0;
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (!Available(o) || o->m_Status.nBallDist >= limit) continue;
        // The limit closes in on each man accepted, so n counts improvements and not opponents:
        // ball distances of 9000, 12000 and 5000 give 2, and the third man is the answer.
        limit = o->m_Status.nBallDist;
        best = i;
        ++n;
    }
    if (found) *found = n;
    return best;
}

int CDribblePool::GetBlockPlayer(CPlayer* player, int* count, int length) {
    const M3DXVector3& at = player->m_Status.vPos;
    int toGoal = AngleTo(at, M3DXVector3(m_pTeam->ConvertPos(kGoalX), 0, 0));
    if (length <= 0) length = GetDifficult() == 0 ? 12800 : 20480;
    // Angles have 65536 to the full turn, so 10923 is 60 degrees.
    return m_pTeam->GetBlockPlayerInSectorByDis(toGoal, 10923, length, count, false, at);
}

// While the lock is above zero the call changes nothing. A mark made at difficulty 0 or 1 sets it
// to 80 or 60, so later marks are refused until it is cleared; from difficulty 2 on it stays 0 and
// each mark counts.
void CDribblePool::SetDirectionFlag(int* free, int from, int to, int value) {
    if (nDribbleDirChangeDelayFrames > 0) return;
    // The end is tested after marking, so a run of one direction works and a run may wrap: 13 to 3
    // marks 13, 14, 15, 0, 1, 2 and 3. Masking also takes in negative values, -2 becoming 14.
    for (int d = from & 15;; d = (d + 1) & 15) {
        if (free) free[d] = value;
        if (d == (to & 15)) break;
    }
    int difficulty = GetDifficult();
    nDribbleDirChangeDelayFrames = difficulty == 0 || difficulty == 1 ? (4 - difficulty) * 20 : 0;
}

template <class Mark>
void CDribblePool::ForEachEdge(const CPlayer* me, Mark mark) const {
    const M3DXVector3& at = me->m_Status.vPos;
    // Here x is measured towards the attacked goal, so only that goal line is guarded, not his
    // own. The runs handed to mark use real pitch directions, which is why the sign of at.x is
    // tested as well.
    const int x = m_pTeam->ConvertPos(at.x);
    if (x > 110592) {
        if (at.x > 0)
            mark(1, 7);
        else
            mark(9, 15);
    }
    // Near the attacked end the side limits move inwards, from 61440 to about 50432. A run of 5 to
    // 11 closes the ways with a part towards +z and leaves 4 and 12, along the line, open.
    if (x <= 92160) {
        if (at.z > 61440) mark(5, 11);
        if (at.z < -61440) mark(13, 3);
    } else {
        if (at.z >= 50433) mark(5, 11);
        if (at.z < -50432) mark(13, 3);
    }
}

// Marks directly and not through SetDirectionFlag, so it neither obeys nor sets the lock and can
// be called without disturbing the pool.
void CDribblePool::EdgeFree(const CPlayer* me, int* free) const {
    for (int d = 0; d < 16; ++d) free[d] = 1;
    ForEachEdge(me, [&](int from, int to) {
        for (int d = from & 15;; d = (d + 1) & 15) {
            free[d] = 0;
            if (d == (to & 15)) break;
        }
    });
}

int CDribblePool::NearestFree(int dir, const int* free) const {
    // Looks one step further to both sides each time. The opposite way, 8 steps off, is the same
    // from either side, so it is tested once through minus. With dir 4 and 3 to 5 closed, 2 and 6
    // tie and one is drawn.
    for (int i = 0; i <= 8; ++i) {
        const int minus = (dir - i) & 15, plus = (dir + i) & 15;
        const bool m = free[minus] != 0, p = i >= 1 && i <= 7 && free[plus] != 0;
        if (m && p) return MathKV::Random(10) > 5 ? minus : plus;
        if (m || p) return m ? minus : plus;
    }
    return dir;
}

int CDribblePool::CheckAvailDribbleDir(int* free) {
    int own[16];
    int* f = free ? free : own;
    for (int d = 0; d < 16; ++d) f[d] = 1;
    CPlayer* me = GetMember(0);
    if (!me) return 1;
    const M3DXVector3& at = me->m_Status.vPos;
    ForEachEdge(me, [&](int from, int to) {
        // The lock is lifted before each edge, so a line is always marked. At difficulty 0 or 1
        // that mark sets the lock again, and the opponents looked at below then close nothing.
        nDribbleDirChangeDelayFrames = 0;
        SetDirectionFlag(f, from, to, 0);
    });
    const bool ownHalf = InOwnHalf(me);
    // The close range is 12800 in his own half and 10240 beyond it, each 2560 less at difficulty
    // 0. Men farther than ignore close no direction.
    const int near = 12800 - (GetDifficult() == 0 ? 2560 : 0) - (ownHalf ? 0 : 2560);
    const int ignore = ownHalf ? 23040 : 12800;
    const bool sprinting = me->m_Status.nSpeed > me->m_Status.nRunSpeed;
    const bool nearBox = me->IsNearForbiddenZone(0);
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (!Available(o)) continue;
        const int c = DirTo(at, o->m_Status.vPos);
        const int dist = Dist(at, o->m_Status.vPos);
        const bool close = dist < near;
        const bool ahead = CVectorHelper::DirDiffAbsIn(4, c, me->m_Status.nBallDir);
        // A spread of s closes 2s + 1 directions centred on the opponent, and -1 closes none. A
        // close man ahead of a sprinting owner, in direction 4, has spread 2 and closes 2 to 6.
        // The test near the box comes first, so there a close man closes only three.
        int spread = -1;
        if (nearBox && close) {
            spread = 1;
        } else if (dist > ignore) {
            continue;
        } else if (!ahead) {
            spread = close ? 5 : 3;
        } else if (!sprinting) {
            spread = close ? 3 : -1;
        } else {
            spread = close ? 2 : 1;
        }
        if (spread >= 0) SetDirectionFlag(f, c - spread, c + spread, 0);
    }
    for (int d = 0; d < 16; ++d)
        if (f[d]) return 1;
    return 0;
}

void CDribblePool::DoDribble() {
    m_nLastDecisionKind = CPU_DECISION_DRIBBLE;
    // The last kind is already set to dribble here, though he keeps still just after the kick-off.
    if (InKickOffStart()) return;
    CPlayer* me = GetMember(0);
    _PlayerStatus& st = me->m_Status;
    int free[16];
    bool hemmed = false;
    if (!CheckAvailDribbleDir(free)) {
        const bool standing =
            (!me->m_pCurCommand || st.nCommand == PLAYER_COMMAND_WAIT) && st.nState == PLAYER_STATE_WAIT;
        // With no way free, a player who is not standing is left to what he is doing. He goes to
        // his default command only when both his command and his state have ended and he is
        // neither fetching the ball nor waiting.
        if (!standing) {
            if (st.nCommand != PLAYER_COMMAND_GETBALL && st.nCommand != PLAYER_COMMAND_WAIT &&
                me->IsCommandFinished() && st.nState != PLAYER_STATE_WAIT && me->IsStateFinished())
                me->SwitchToDefaultCommand();
            return;
        }
        // Hemmed in by a line and a man at his back, standing over the ball he would shield it for good,
        // the man unable to reach it round him: he takes it on along the line instead.
        EdgeFree(me, free);
        hemmed = true;
    }
    // Started with the target of an earlier update; the new one is worked out below and handed to
    // the running command at the end.
    StartDribble();

    const bool ownHalf = InOwnHalf(me);
    const int near = ownHalf ? 12800 : 10240, reach = ownHalf ? 23040 : 12800;
    int R = 0, found = 0;
    const int closest = GetCloseOpPlayer(&R, &found);
    const CPlayer* rival = closest >= 0 ? OpTeam()->GetPlayer(closest) : nullptr;
    const bool pressed = rival && rival->m_Status.nBallDist < near;
    const int difficulty = GetDifficult();
    const int absX = std::abs(st.vPos.x) / 256;

    if (difficulty != 0) {
        const int heading = DirTo(st.vPos, st.vDest);
        // Upfield is 1 to 7 when attacking +x and 9 to 15 when attacking -x; straight across the
        // pitch is not upfield.
        const bool upfield = m_pTeam->m_nAttackDirection > 0 ? heading > 0 && heading < 8 : heading > 8;
        const bool forward = CVectorHelper::DirDiffAbsIn(2, heading, R) && upfield;
        const int angleR = CVectorHelper::DegreeFromDir(R);
        // Starting a sprint is stricter than keeping one. A sprinter slows only if there is a man
        // within reach in the narrow sector and also one nearer in the wide sector, or if he turns
        // off his line or gets too deep. A runner needs the narrow sector empty.
        if (st.nSpeed > st.nRunSpeed) {
            m_bSprint = 1;
            if ((m_pTeam->IsPlayerInAttackArea(me) && absX > 390) || !forward ||
                (rival && SectorHolds(me, angleR, 10923, reach) && SectorHolds(me, angleR, 21845, near)))
                m_bSprint = 0;
        } else {
            m_bSprint = 0;
            if (forward) {
                if (ownHalf)
                    m_bSprint = !SectorHolds(me, CVectorHelper::DegreeFromDir(AttackDir()), 10923, reach);
                else if (absX <= 389)
                    m_bSprint = !SectorHolds(me, angleR, 10923, reach);
            }
        }
    }

    int dir = R;
    if (pressed) {
        // A hemmed player keeps the edge-only flags from above; a new check would overwrite them
        // with the result that closed every way.
        if (!hemmed) CheckAvailDribbleDir(free);
        dir = m_nDribbleMode == DRIBBLE_STRAIGHT ? AttackDir() : R;
        if (m_CurDecision.nKind == CPU_DECISION_SHOT && me->IsInForbiddenZone(0)) {
            CVectorHelper vh;
            dir = vh.Vec3FromDegreeAndLen(4096, (m_nShootLow + m_nShootHigh) / 2).z > 0 ? 8 : 0;
        }
        dir = NearestFree(dir, free);
    } else {
        // Unpressed he keeps his way, but not over a line: the edges the pressed dribble keeps off hold
        // for him too, or his touches carry the ball out of play.
        int inside[16];
        EdgeFree(me, inside);
        if (!inside[dir & 15]) dir = NearestFree(dir, inside);
    }

    // After a skill move each call adds one to the age. It starts at 0 and the seventh call takes
    // it past the block of 6, so the eighth is the first that can start another.
    if (m_nSpecialDribbleCode != -1) {
        if (++m_nSpecialDribbleAge > SPECIAL_DRIBBLE_BLOCK) m_nSpecialDribbleCode = -1;
    } else if (rival && rival->m_Status.nBallDist < reach && st.nState == PLAYER_STATE_RUNTOWITHBALL &&
               st.nBallDist < 2400 && !ownHalf && m_pTeam->ConvertPos(st.vPos.x) > 86160 && Skill(me, 5) &&
               CVectorHelper::DirDiffAbsIn(1, R, AttackDir()) &&
               CVectorHelper::DirDiffAbsIn(1, st.nDirection, AttackDir())) {
        // A skill move only when he runs at goal and so does the way round his man.
        int v = MathKV::Random(100), code;
        // In the box the draw gives about 40, 50 and 10 in a hundred to the three codes. Outside
        // it only two are used, the first about 30 times in a hundred when he is wide and 70 when
        // he is central.
        if (me->IsInForbiddenZone(0))
            code = v < 40 ? 0x4005 : v < 90 ? 0x8005 : 0xC005;
        else
            code = v < (std::abs(st.vPos.z) / 256 > 168 ? 30 : 70) ? 0x4005 : 0xC005;
        me->SetCoachPresetSpecialDribble(code, R);
        m_nSpecialDribbleCode = code;
        m_nSpecialDribbleAge = 0;
        // Leaves before the steering below, so this call gives the dribble command no new
        // destination.
        return;
    }

    // With a shot chosen he goes to the ball itself; otherwise to a point 4096 ahead of him in the
    // direction found.
    M3DXVector3 target = Ball()->m_vPos;
    if (dir >= 0 && m_CurDecision.nKind != CPU_DECISION_SHOT) {
        CVectorHelper vh;
        target = st.vPos + vh.Vec3FromDirAndLen(4096, dir);
    }
    // A coordinate over the limit falls back to his own, so he runs along the line and not across
    // it: from x 130000 a target of 134096 becomes 130000 again.
    if (std::abs(target.x) > 132608) target.x = st.vPos.x;
    if (std::abs(target.z) > 83456) target.z = st.vPos.z;
    target.y = 0;
    m_vDribbleTarget = target;
    CPlayerCmd_Dribble& cmd = me->m_CmdDribble;
    // Only a changed destination is passed on, and the run type goes with it. Below difficulty 2
    // that type is 0, whatever m_bSprint says.
    if (st.nCommand == PLAYER_COMMAND_DRIBBLE && (cmd.m_Param.vDest.x != target.x || cmd.m_Param.vDest.z != target.z)) {
        cmd.ModifyRunType(difficulty >= 2 ? m_bSprint : 0);
        cmd.ModifyDestination(target);
    }
}

void CDribblePool::StartDribble() {
    CPlayer* me = GetMember(0);
    _PlayerStatus& st = me->m_Status;
    // Idle, waiting or finished, he gets a new dribble. Any other command is only cancelled, and
    // the dribble then has to wait for a later call.
    if (st.nState == PLAYER_STATE_WAIT || !me->m_pCurCommand || st.nCommand == PLAYER_COMMAND_WAIT ||
        me->IsCommandFinished()) {
        me->CancelCurrentCommand();
        _DribbleCmdParam start = {m_bSprint, m_vDribbleTarget};
        me->SetCommand(PLAYER_COMMAND_DRIBBLE, &start);
        // DoDribble reads this destination as his heading right after the start.
        st.vDest = m_vDribbleTarget;
    } else if (st.nCommand != PLAYER_COMMAND_DRIBBLE && !me->IsCommandFinished()) {
        me->CancelCurrentCommand();
    }
}

void CDribblePool::FollowDribbleTarget() {
    StartDribble();
    CPlayer* me = GetMember(0);
    CPlayerCmd_Dribble& cmd = me->m_CmdDribble;
    const M3DXVector3& to = m_vDribbleTarget;
    if (me->m_Status.nCommand == PLAYER_COMMAND_DRIBBLE && (cmd.m_Param.vDest.x != to.x || cmd.m_Param.vDest.z != to.z))
        cmd.ModifyDestination(to);
}

int CDribblePool::CheckOutOfTrouble(CPlayer* player, M3DXVector3& point) {
    const M3DXVector3& at = player->m_Status.vPos;
    // Only the deep part of his own half counts; the limits on x are the same whichever end he
    // defends.
    if (!InOwnHalf(player) || (at.x >= -91904 && at.x <= 92159)) return 0;
    CTeam* op = OpTeam();
    const int cx = op->PosToGrid(at.x), cz = op->PosToGrid(at.z);
    bool crowded = false;
    for (int i = 0; i < CTeam::PLAYER_COUNT && !crowded; ++i) {
        const CPlayer* o = op->GetPlayer(i);
        // An opponent counts as close when within two grid cells on both axes, a block of five by
        // five cells.
        crowded = Available(o) && std::abs(o->m_Status.nGridX - cx) <= 2 && std::abs(o->m_Status.nGridZ - cz) <= 2;
    }
    if (!crowded) return 0;
    int d = AttackDir();
    if (SectorHolds(player, CVectorHelper::DegreeFromDir(d), 5461, 10000)) {
        // Blocked straight ahead: out towards his own touchline.
        int turn = at.z > 0 ? 2 : -2;
        if (at.z == 0)
            turn = MathKV::Random(10) <= 5 ? -2 : 2;
        else if (m_pTeam->m_nAttackDirection < 0)
            turn = -turn;
        d = (d + turn) & 15;
    }
    CVectorHelper vh;
    point = at + vh.Vec3FromDirAndLen(140800, d);
    CPlayer* receiver = nullptr;
    // The receiver found is not handed back: Update clears the ball to the point alone.
    player->SelectPassPoint(d, SELECTPASSPOINT_LONGPASS, 100, &point, &receiver);
    return 1;
}
