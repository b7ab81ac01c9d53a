/*
 * Keeps each member between his opponent and his own goal. Add pairs a member with an opponent and
 * starts his delay; Update counts the delays down and calls UpdateOnePlayer when one runs out,
 * which works out the marking point and orders a run or a turn, or ends the mark. The arrays are
 * indexed by pitch slot, not by place in the member list.
 */
#include "game/ai/pools/MarkPool.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"

int CMarkPool::MarkDelay(const CPlayer* member) const {
    int difficulty = GetDifficult();
    bool human = m_pTeam->HasHumanInput();
    // Computer side at difficulty 1 with ability 75: 10 + 24 / 8 + 6 = 19 updates. With human
    // input on the side only the ability part is left, here 3.
    int delay = difficulty > 2 || human ? 0 : 15 - 5 * difficulty;
    delay += (99 - std::min(std::max(member->Ability(18), 60), 99)) / 8;
    if (!human) delay += 8 - 2 * difficulty;
    return delay;
}

int CMarkPool::Add(int slot, int opponent) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (!p) return 0;
    if (!IsMember(p) && !CAIPool::Add(slot)) return 0;
    // One marker to an opponent.
    int other = opponent >= 0 ? ChechEnemyInMark(opponent) : -1;
    if (other >= 0 && other != slot) Remove(other);
    m_nMarked[slot] = opponent;
    m_bClose[slot] = 0;
    m_nDelay[slot] = MarkDelay(p);
    return 1;
}

int CMarkPool::ChechEnemyInMark(int opponent) const {
    // Goes through the members, not the array, because m_nMarked can still hold the mark of a
    // player who has left the pool.
    for (int i = 0; i < m_nCount; ++i)
        if (m_nMarked[m_pMembers[i]->m_nPosIndex] == opponent) return m_pMembers[i]->m_nPosIndex;
    return -1;
}

bool CMarkPool::CheckEnemyBeMarked(int opponent) const {
    int marker = ChechEnemyInMark(opponent);
    return marker >= 0 && m_bClose[marker];
}

int CMarkPool::GetPlayerMarkID(int slot) const {
    const CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    return p && IsMember(p) ? m_nMarked[slot] : -1;
}

void CMarkPool::Update() {
    if (!m_pTeam || !m_pTeam->m_pShareStatus || m_nCount == 0) return;
    const CPlayer* deepest = nullptr;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer& p = m_pTeam->m_Players[i];
        if (!CTeam::IsAvailable(p)) continue;
        if (!deepest || m_pTeam->ConvertPos(p.m_Status.vPos.x) < m_pTeam->ConvertPos(deepest->m_Status.vPos.x))
            deepest = &p;
    }
    // Runs backwards because a removal moves later members down, and a forward loop would skip
    // one.
    for (int i = m_nCount - 1; i >= 0; --i)
        if (m_pMembers[i]->m_Status.nCommand == PLAYER_COMMAND_GETBALL) Remove(m_pMembers[i]->m_nPosIndex);
    for (int i = 0; i < m_nCount; ++i) {
        CPlayer* p = m_pMembers[i];
        if (p->m_Status.nCommand == PLAYER_COMMAND_INPUTHANDLE) continue;
        int& delay = m_nDelay[p->m_nPosIndex];
        if (delay > 0) {
            delay--;
            continue;
        }
        // Rearmed before the call, so a delay of 19 means he acts on every 20th update.
        delay = MarkDelay(p);
        int before = m_nCount;
        UpdateOnePlayer(p, deepest);
        if (m_nCount < before) --i;  // he was removed: the next member moved into his place
    }
}

void CMarkPool::UpdateOnePlayer(CPlayer* p, const CPlayer* deepest) {
    CTeam* team = m_pTeam;
    _TeamShareStatus* ss = team->m_pShareStatus;
    int slot = p->m_nPosIndex;
    CPlayer* op = team->m_pOpTeam ? team->m_pOpTeam->GetPlayer(m_nMarked[slot]) : nullptr;
    if (!op || !CTeam::IsAvailable(*op) || op->IsBallOwner()) {
        Remove(slot);
        return;
    }
    // An opponent more than 10000 behind the deepest outfield player is not followed; the mark
    // itself is kept.
    if (deepest && team->ConvertPos(op->m_Status.vPos.x) < team->ConvertPos(deepest->m_Status.vPos.x) - 10000) return;
    const M3DXVector3& o = op->m_Status.vPos;
    M3DXVector3 goal = team->ToPitch(M3DXVector3(-CFootBall::GOAL_LINE_X, 0, 0));
    int toGoal = CVectorHelper::DegreeFromCoordinate(goal.x - o.x, goal.z - o.z);
    CVectorHelper vh;
    M3DXVector3 point;
    // In play the point lies goalward of the opponent, 4000 away at difficulty 2. Otherwise it is
    // 5000 goalward plus 5000 along his facing, so it lies 10000 away if he faces the goal and on
    // him if he faces away.
    if (ss->nMatchState == MATCH_STATE_PLAY)
        point = o + vh.Vec3FromDegreeAndLen(6000 - 1000 * GetDifficult(), toGoal);
    else
        point = o + vh.Vec3FromDegreeAndLen(5000, toGoal) + vh.Vec3FromDegreeAndLen(5000, op->m_Status.nFacing);
    point.y = 0;
    const _PlayerStatus& st = p->m_Status;
    int dist = CVectorHelper::Distance(point.x - st.vPos.x, point.z - st.vPos.z);
    if (dist <= 5000) m_bClose[slot] = 1;
    if (dist > 3000) {
        int gait = dist > 6999 ? RUNTO_GAIT_SPRINT : 0;
        // A run under way is redirected only while he is more than 5000 off; nearer than that he
        // finishes it, which avoids constant small corrections.
        if (st.nCommand == PLAYER_COMMAND_RUNTO && !p->IsCommandFinished()) {
            if (p->m_CmdRunTo.m_Param.vTarget != point && dist > 5000) p->m_CmdRunTo.ModifyDestination(point);
        } else {
            _RunToCmdParam run = {RUNTO_BY_GAIT, gait, 1, point};
            p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
        }
    } else if (CVectorHelper::DirFromDegree(st.nFacing) != st.nBallDir &&
               !(st.nCommand == PLAYER_COMMAND_TURNON && !p->IsCommandFinished())) {
        int dir = st.nBallDir;
        p->SetCommand(PLAYER_COMMAND_TURNON, &dir);
    }
}
