/*
 * Runs a set piece in two stages: the placement state lets the taker aim, and when it ends a
 * human's power gauge is turned into a shot, short pass or long pass command. The aim and
 * direction are read from the placement state and the status at that moment, so the kick is built
 * only after the state has finished. A computer taker gets no kick from here.
 */
#include "game/ai/commands/PlayerCmd_Placement.h"
#include <cstdlib>
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_LongPass.h"
#include "game/ai/commands/PlayerCmd_Shoot.h"
#include "game/ai/commands/PlayerCmd_ShortPass.h"
#include "system/MathKV.h"

namespace {
const int kGoalLineX = 135168;
const int kShortPassReach = 92160;
const int kOffGoalSteps = 6;
}  // namespace

void CPlayerCmd_Placement::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_Param =
        start ? *static_cast<_PlacementParam*>(start) : _PlacementParam{m_pStatus->vPos, PLACEMENT_KIND_TOWARD_GOAL};
    // Charge and presses from before the set piece are dropped, or they could be taken for the
    // kick.
    m_pPlayer->ClearPowerGuage();
    if (m_pPlayer->m_pInput) m_pPlayer->ClearInputCache(1, 1);
    m_nStep = 0;
    // Run at once, so the placement state begins with the command and not an update later.
    UpdateCommand();
}

void CPlayerCmd_Placement::UpdateCommand() {
    if (m_nStep == 0) {
        if (m_pPlayer->m_pCurState) m_pPlayer->m_pCurState->SetComplete(true);
        m_pPlayer->SetState(PLAYER_STATE_PLACEMENT, &m_Param);
        m_nStep = 2;
    } else if (m_nStep == 2 && m_pPlayer->IsStateFinished()) {
        // The command is closed before the kick is chosen, because TakeHumanKick may hand the
        // player to another one.
        SetComplete(true);
        m_nStep = 3;
        _PowerGuage result;
        CPlayer* p = m_pPlayer;
        if (p->IsHumanControlled() && p->m_pInput->GetPowerGuage()->GetPowerGuageResult(&result)) TakeHumanKick(result);
    }
}

void CPlayerCmd_Placement::TakeHumanKick(const _PowerGuage& gauge) {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    const CPlayerState_Placement& placement = p->m_StatePlacement;
    switch (gauge.nAction) {
        case CActionPowerGuage::ACTION_SHOT: {
            const bool plusX = !p->m_pMyTeam || p->m_pMyTeam->GetAttackDirection() == 1;
            const int goalX = plusX ? kGoalLineX : -kGoalLineX;
            // Take a gauge of 24 aimed 8 steps away from goal: halved to 12, then, being under 15,
            // cut to 4. Outside the forbidden zone with the ball 67584 from the goal line, 25 is
            // added for the distance, making 29; the sum stops at 100.
            int power = gauge.nPower;
            const int toGoal = CVectorHelper::DirFromCoordinate(goalX - st.vPos.x, -st.vPos.z);
            if (std::abs(CVectorHelper::DirDiff(st.nDirection, toGoal)) > kOffGoalSteps) power /= 2;
            if (power < 15) power /= 3;
            if (!p->IsInForbiddenZone(0)) {
                const _TeamShareStatus* ss = p->m_pShareStatus;
                const int ballX = ss && ss->pFootBall ? ss->pFootBall->m_vPos.x : st.vPos.x;
                power += std::abs(goalX - ballX) * 50 / kGoalLineX;
                if (power > 100) power = 100;
            }
            _ShootCmdParam shot = {0, M3DXVector3(), power};
            if (m_Param.nKind == PLACEMENT_KIND_PENALTY) {
                // The point is picked with the raw gauge power, while the shot itself carries the
                // adjusted one.
                p->SelectShootPoint(st.nDirection, gauge.nPower, &shot.vTarget);
            } else {
                // The aim spreads with the taker's kicking and the power he puts in.
                int spread = MathKV::Random(((100 - p->Ability(3)) / 5 + power / 20) * 200);
                if (MathKV::Random(10000) < 5000) spread = -spread;
                CVectorHelper vh;
                shot.vTarget =
                    vh.Vec3FromDegreeAndLen(0x10000, (placement.m_nAim + spread) & CVectorHelper::ANGLE_MASK);
                p->CovertShootDirToDest(&shot.vTarget);
            }
            p->SetCommand(PLAYER_COMMAND_SHOOT, &shot);
            break;
        }
        case CActionPowerGuage::ACTION_SHORTPASS:
        case CActionPowerGuage::ACTION_THROUGHPASS: {
            _ShortPassCmdParam pass = {p->m_pShareStatus ? p->m_pShareStatus->pPotentialReceiver : nullptr,
                                       M3DXVector3()};
            if (pass.pReceiver) {
                pass.vTarget = pass.pReceiver->m_Status.vPos;
            } else {
                CVectorHelper vh;
                // With nobody to pass to, the ball goes to a point straight ahead of him.
                pass.vTarget = st.vPos + vh.Vec3FromDirAndLen(kShortPassReach, st.nDirection);
            }
            pass.vTarget.y = 0;
            p->SetCommand(PLAYER_COMMAND_SHORTPASS, &pass);
            break;
        }
        case CActionPowerGuage::ACTION_LONGPASS:
        case CActionPowerGuage::ACTION_LONGTHROUGHPASS: {
            _LongPassCmdParam pass = {nullptr, M3DXVector3(), 0};
            const int dir = CVectorHelper::DirFromDegree(placement.m_nAim);
            // Only the way the target is picked changes; the type stays 0, so even from a corner
            // the command plays a long pass and not a cross.
            const int type = IsAimedByAngle() ? SELECTPASSPOINT_CORNERKICK : SELECTPASSPOINT_LONGPASS;
            p->SelectPassPoint(dir, type, gauge.nPower, &pass.vTarget, &pass.pReceiver);
            p->SetCommand(PLAYER_COMMAND_LONGPASS, &pass);
            break;
        }
        // Any other gauge action starts no kick, and the command stays complete.
        default: break;
    }
}

bool CPlayerCmd_Placement::IsAimedByAngle() const {
    // The placement view aims freely (mode 1) at corners, throw-ins and kick-offs; goal kicks, free
    // kicks and offsides aim at goal, and a penalty at its zones.
    if (m_Param.nKind == PLACEMENT_KIND_PENALTY) return false;
    const int ms = m_pPlayer->MatchState();
    return ms != MATCH_STATE_GOALKICK && ms != MATCH_STATE_OFFSIDE && ms != MATCH_STATE_FREEKICK;
}
