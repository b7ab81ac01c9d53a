/*
 * Moves the players in this pool to their formation spots and keeps them there as play shifts.
 * Each Update takes one reference point from the ball, drops the keeper and whoever is going for
 * the ball, and then steps the remaining members whose delay has run out. A spot comes from a
 * table looked up by the ball's zone and the player's slot, shifted by how far across that zone
 * the ball is. Delay, sub-step and idle time are kept by slot, not by place in the member list,
 * and Add sets them before a player is first stepped.
 */
#include "game/ai/pools/FormationPool.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/TacticPool.h"
#include "system/MathKV.h"

namespace {

int Dist(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(a.x - b.x, a.z - b.z); }

// The zone of v between the grid lines (in 256 units) and how far across it v lies, 0..100; the
// outer zones reach the edge.
void ZoneAndPercent(int v, const int16_t* lines, int edge, int* zone, int* percent) {
    // The grid lines must rise, since the first one above v ends the search; a v past them all
    // falls in the last zone. Between lines at -100 and 100, a v of 0 lies 50 percent across.
    int z = FORM_GRID_LINES;
    for (int i = 0; i < FORM_GRID_LINES; ++i)
        if (v < lines[i] * 256) {
            z = i;
            break;
        }
    int lo = z == 0 ? -edge : lines[z - 1] * 256;
    int hi = z == FORM_GRID_LINES ? edge : lines[z] * 256;
    int p = hi > lo ? static_cast<int>((int64_t(v) - lo) * 100 / (int64_t(hi) - lo)) : 0;
    *zone = z;
    *percent = std::min(std::max(p, 0), 100);
}

void RunTo(CPlayer* p, const M3DXVector3& target, int gait) {
    // A run already under way is redirected instead of being replaced by a new command at each
    // update.
    if (p->m_Status.nCommand == PLAYER_COMMAND_RUNTO && !p->IsCommandFinished()) {
        p->m_CmdRunTo.m_Param.nGait = gait;
        p->m_CmdRunTo.ModifyDestination(target);
        return;
    }
    _RunToCmdParam run = {RUNTO_BY_GAIT, gait, 1, target};
    p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
}

void TurnToBall(CPlayer* p) {
    int dir = p->m_Status.nBallDir;
    p->SetCommand(PLAYER_COMMAND_TURNON, &dir);
}

}  // namespace

int CFormationPool::Add(int slot) {
    // When the base pool refuses the player, his slot's state stays as it was.
    if (!CAIPool::Add(slot)) return 0;
    CPlayer* p = m_pTeam->GetPlayer(slot);
    m_nDelay[slot] = 0;
    m_nSubStep[slot] = MOVING;
    m_nIdle[slot] = 0;
    // Only a defending side may start late: a roll of 19 or less costs a delay of 15, so a lower
    // ability waits more often.
    if (m_pTeam->m_nAttackFlag == -1) m_nDelay[slot] = MathKV::Random(p->Ability(5)) > 19 ? 0 : 15;
    return 1;
}

void CFormationPool::ForceRefresh() {
    _TeamShareStatus* ss = m_pTeam ? m_pTeam->m_pShareStatus : nullptr;
    for (int i = 0; i < m_nCount; ++i) {
        CPlayer* p = m_pMembers[i];
        int ability = p->Ability(m_pTeam->m_nAttackFlag == 1 ? 0 : 5);
        // With nobody on the ball, an ability of 60 waits (100 - 60) / 2 + 10 = 30 and one of 100
        // waits 10. With an owner everyone reacts at once.
        m_nDelay[p->m_nPosIndex] = ss && ss->pBallOwner ? 0 : (100 - ability) / 2 + 10;
    }
}

M3DXVector3 CFormationPool::GetReferencePoint() const {
    _TeamShareStatus* ss = m_pTeam->m_pShareStatus;
    CFootBall* ball = ss->pFootBall;
    CPlayer* owner = ss->pBallOwner;
    if (owner && owner->IsGK() && ball->m_bCaptured) return M3DXVector3();
    M3DXVector3 ahead;
    if (owner)
        ahead = owner->m_Status.vPos + owner->m_Status.vVelocity * 10;
    else
        ball->GetFutureFramePos(10, &ahead);
    // A loose ball on its way further than ten frames' travel is met at its target instead.
    if (!owner && ball->IsBallMoving() && Dist(ball->m_vTargetPos, ball->m_vPos) > Dist(ahead, ball->m_vPos))
        ahead = ball->m_vTargetPos;
    // A point behind the ball for an attacking side (ahead of it for a defending one) is no lead.
    int lead = m_pTeam->ConvertPos(ahead.x) - m_pTeam->ConvertPos(ball->m_vPos.x);
    if ((m_pTeam->m_nAttackFlag == 1 && lead < 0) || (m_pTeam->m_nAttackFlag == -1 && lead > 0)) ahead = ball->m_vPos;
    // The cast and the unary plus turn the constant into plain int values, as std::min and
    // std::max need two arguments of one type and take them by reference.
    ahead.x = std::min(std::max(ahead.x, -static_cast<int>(CFootBall::GOAL_LINE_X)), +CFootBall::GOAL_LINE_X);
    ahead.y = 0;
    // Only x leads the play; z stays that of the ball.
    ahead.z = ball->m_vPos.z;
    return ahead;
}

void CFormationPool::Update() {
    _TeamShareStatus* ss = m_pTeam ? m_pTeam->m_pShareStatus : nullptr;
    if (!ss || !ss->pFootBall || m_nCount == 0) return;
    M3DXVector3 reference = GetReferencePoint();
    // Going backward keeps a removal from making the loop pass over a member not yet looked at.
    for (int i = m_nCount - 1; i >= 0; --i) {
        CPlayer* p = m_pMembers[i];
        if (p->IsGK() || p->m_Status.nCommand == PLAYER_COMMAND_GETBALL) Remove(p->m_nPosIndex);
    }
    // This also holds when nobody has the ball.
    bool onlyKeeperHolds = !ss->pBallOwner || ss->pBallOwner->IsGK();
    for (int i = 0; i < m_nCount; ++i) {
        CPlayer* p = m_pMembers[i];
        if (p->IsHumanControlled()) {
            // A human-controlled player is never sent to his spot. He is left to his input while
            // no outfield player has the ball, and otherwise only turned to it once his command is
            // finished.
            if (p->m_Status.nCommand == PLAYER_COMMAND_INPUTHANDLE && onlyKeeperHolds) continue;
            if (p->IsCommandFinished()) TurnToBall(p);
            continue;
        }
        int& delay = m_nDelay[p->m_nPosIndex];
        if (delay > 0) delay--;
        // The count drops before it is tested, so a delay of 15 holds a player for 14 updates and
        // lets him go on the 15th.
        if (delay <= 0 && p->m_Status.nCommand != PLAYER_COMMAND_LOSEBALLINERTIA) UpdateOnePlayer(p, reference);
    }
}

M3DXVector3 CFormationPool::GetMyPosition(CPlayer* player, _FormationEntry* entry, const M3DXVector3& ball) {
    CTeam* team = m_pTeam;
    _TeamShareStatus* ss = team->m_pShareStatus;
    const _TeamFormationInfo* formation = team->GetFormation();
    CDevice* device = team->m_pDevice;
    int state = ss->nMatchState;
    bool attacking = team->m_nAttackFlag == 1;
    // From here to the return, positions are in the team's own frame, with the attack toward
    // positive x; ToPitch turns the result back.
    M3DXVector3 own = team->ToOwnFrame(ball);
    int column = 0, row = 0, xp = 0, zp = 0;
    ZoneAndPercent(own.x, device->m_nColumnGridLine, CFootBall::GOAL_LINE_X, &column, &xp);
    ZoneAndPercent(own.z, device->m_nRowGridLine, CFootBall::TOUCH_LINE_Z, &row, &zp);
    // A defending side ignores how far across the column the ball is, so its line does not creep
    // with every small movement.
    if (!attacking) xp = 25;
    CPlayer* owner = ss->pBallOwner;
    bool ownerBeyondLine = owner && team->ConvertPos(owner->m_Status.vPos.x) > team->ConvertPos(team->m_nOffsideLine);
    if ((attacking && column == FORM_GRID_LINES && ownerBeyondLine) || ss->pFootBall->m_nState == FOOTBALL_CROSS)
        xp = 100;
    // A coverer takes the entry of the slot he covers; a tactic may swap the wide midfielders.
    int slot = player->m_nCoverSlot >= 1 && player->m_nCoverSlot <= 10 ? player->m_nCoverSlot : player->m_nPosIndex;
    auto* tactic = static_cast<CTacticPool*>(team->GetPool(AI_POOL_TACTIC));
    int role = team->GetPlayer(slot)->m_nFormationRole;
    if (tactic && tactic->m_nTacticType == 2 && (role == 4 || role == 7)) {
        int other = team->GetRolePlayer(role == 4 ? 7 : 4);
        if (other >= 1) slot = other;
    }
    _FormationEntry e =
        formation ? formation->Entry[FormationZoneEntry(attacking ? 0 : 1, row, column, slot)] : _FormationEntry{};
    // The caller gets the entry as the table has it, before mentality and the player's own offsets
    // are applied.
    if (entry) *entry = e;
    // The limit of 13 cells covers mentality and table only; the player's offset comes on top.
    // Mentality 2, an entry of 5 and an offset of 4 give 5 + 2 - 2 = 5.
    int cx = std::min(std::max(team->GetTeamMentality() + e.x - 2, -13), 13) + player->m_nOffsetX / 2 - 2;
    int cz = e.z + player->m_nOffsetZ / 2 - 1;
    int x = cx * FORM_CELL, z = cz * FORM_CELL;
    if (state != MATCH_STATE_PLAY) {
        if (attacking) {
            xp = std::max(xp, 25);
            // The shift across is squeezed into one half of its range according to the player's
            // side: 40 becomes 70 for cz of 0 or more and 20 below it.
            zp = zp / 2 + (cz >= 0 ? 50 : 0);
        } else {
            xp /= 2;
            int ballCell = team->PosToGrid(ball.z);
            if (ballCell < cz - 1)
                zp /= 2;
            else if (cz < -2)
                zp = zp / 2 + 50;
        }
    }
    if (state == MATCH_STATE_CORNER) {
        // These are drawn again at every call, so a corner spot wanders between updates;
        // UpdateOnePlayer allows a wider tolerance while the ball is out of play.
        int fx = attacking ? MathKV::Random(50) + 50 : MathKV::Random(40) + 30;
        int fz = attacking ? MathKV::Random(70) + 25 : MathKV::Random(40) + 25;
        x += 5 * FORM_CELL * fx / 100;
        z += 3 * FORM_CELL * fz / 100;
    } else {
        // The zone's percentage moves the spot by up to five cells in x and two in z, so 25
        // percent in x is a cell and a quarter.
        x += 5 * FORM_CELL * xp / 100;
        z += 2 * FORM_CELL * zp / 100;
    }
    const int box = -CFootBall::FORBIDDEN_X_NEAR;
    // Nobody drops behind the front of his own box unless the ball is in there, and then he stands
    // 5000 behind it.
    if (x < box) x = own.x < box ? own.x - 5000 : box;
    if (x > CFootBall::GOAL_LINE_X) x = 130168;
    if (x < -CFootBall::GOAL_LINE_X) x = -130168;
    // Pulled back in world x, so a side attacking -x may stand up to 1,000 past the line: still onside.
    if (state != MATCH_STATE_PENALTY && x > team->ConvertPos(team->m_nOffsideLine))
        x = team->ConvertPos(team->m_nOffsideLine - 1000);
    bool insideWidth = z > -CFootBall::FORBIDDEN_Z && z < CFootBall::FORBIDDEN_Z;
    bool ballWide = own.z <= -CFootBall::FORBIDDEN_Z || own.z >= CFootBall::FORBIDDEN_Z;
    // With the ball out wide, attackers in the middle stop short of the goal line.
    if (x > 115000 && insideWidth && attacking && ballWide) x = 115000;
    z = std::min(std::max(z, -76016), 76016);
    return team->ToPitch(M3DXVector3(x, 0, z));
}

void CFormationPool::UpdateOnePlayer(CPlayer* p, const M3DXVector3& ball) {
    CTeam* team = m_pTeam;
    _TeamShareStatus* ss = team->m_pShareStatus;
    int slot = p->m_nPosIndex;
    int command = p->m_Status.nCommand;
    bool keeps = command == PLAYER_COMMAND_RUNTO || command == PLAYER_COMMAND_TACKLE ||
                 command == PLAYER_COMMAND_SLIDETACKLE || command == PLAYER_COMMAND_TURNON;
    // Runs, tackles and turns are left to go on; other commands are cancelled so that the player
    // is free for his spot.
    if (!keeps && command != PLAYER_COMMAND_NONE) p->CancelCurrentCommand();
    _FormationEntry entry = {};
    M3DXVector3 target = GetMyPosition(p, &entry, ball);
    bool inPlay = ss->nMatchState == MATCH_STATE_PLAY;
    // The slack is 10000 out of play; in play it is 1000, or 2000 when the next-zone check gives
    // -1.
    int tolerance = !inPlay ? 10000 : team->isPlayerInNextActiveZone(slot, entry) == -1 ? 2000 : 1000;
    const _PlayerStatus& st = p->m_Status;
    int dx = target.x - st.vPos.x;
    // A run carrying him away from the target in x is cancelled before a new one is considered.
    if ((dx > 0 && st.vVelocity.x < 0) || (dx < 0 && st.vVelocity.x > 0)) {
        if (p->m_Status.nCommand == PLAYER_COMMAND_RUNTO) p->CancelCurrentCommand();
    }
    int dist = Dist(target, st.vPos);
    // A spot that moved away sends an idle player running again.
    if (dist > tolerance) m_nSubStep[slot] = MOVING;
    // MOVING runs to the spot and ends in IDLE, IDLE may start a stroll when the ball is out of
    // play, and TURNED waits for that stroll to slow down before going back to IDLE.
    switch (m_nSubStep[slot]) {
        case MOVING:
            if (dist > tolerance) {
                bool behind = team->ConvertPos(target.x) < team->ConvertPos(st.vPos.x);
                // Short distances are never sprinted. Longer ones are for a side with human input,
                // or for an attacker who has to get back.
                bool fast = dist > 8191 && (team->HasHumanInput() || (team->m_nAttackFlag == 1 && behind));
                RunTo(p, target, fast ? RUNTO_GAIT_SPRINT : 0);
            } else if (st.nSpeed < 1500) {
                if (CVectorHelper::DirFromDegree(st.nFacing) != st.nBallDir)
                    TurnToBall(p);
                else
                    p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
                m_nIdle[slot] = MathKV::Random(0, 100);
                m_nSubStep[slot] = IDLE;
            }
            break;
        case TURNED:
            if (st.nSpeed <= 999) {
                TurnToBall(p);
                m_nIdle[slot] = MathKV::Random(100, 150);
                m_nSubStep[slot] = IDLE;
            }
            break;
        default:
            if (m_nIdle[slot] > 0) m_nIdle[slot]--;
            // In play an idle player stays put until his spot moves beyond the tolerance.
            if (!inPlay && m_nIdle[slot] <= 0) {
                int bar = team->m_nAttackFlag == 1 && p->IsInForbiddenZone(0) ? 50 : 75;
                // Rolled at every update once the idle time is over, so he strolls off after a
                // varying wait, sooner for an attacker in the box.
                if (MathKV::Random(0, 100) > bar) {
                    int dx = MathKV::Random(-2000, 2000);
                    int dz = MathKV::Random(-2000, 2000);
                    // A stroll of up to 2000 each way lies well inside the tolerance of 10000, so
                    // it does not by itself send him back to MOVING.
                    RunTo(p, target + M3DXVector3(dx, 0, dz), RUNTO_GAIT_WALK);
                    m_nSubStep[slot] = TURNED;
                }
            }
            break;
    }
}
