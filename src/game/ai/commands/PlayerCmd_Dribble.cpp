/*
 * Drives a dribble as a chain of run-with-ball states. OnCommand stores the destination and the
 * direction to it, UpdateCommand waits for the player's current state to end, and Dribble then
 * starts one run after another from the stored parameters. Between runs the remaining way is
 * measured again to choose between another run and completion.
 */
#include "game/ai/commands/PlayerCmd_Dribble.h"
#include <cstdint>
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"

namespace {
const int kArrived = 1199;
}  // namespace

void CPlayerCmd_Dribble::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    if (!m_pPlayer->IsBallOwner() || !start) {
        SetComplete(true);
        m_nStep = STEP_DONE;
        return;
    }
    m_Param = *static_cast<_DribbleCmdParam*>(start);
    m_Param.vDest.y = 0;
    m_pStatus->vDest = m_Param.vDest;
    const M3DXVector3& pos = m_pStatus->vPos;
    CVectorHelper vh;
    // If he already stands on the point this is a zero vector; the "ahead" test then passes and
    // the distance test ends the dribble.
    m_vStartDir = vh.Vec3FromCoordinateAndLen(4096, m_Param.vDest.x - pos.x, m_Param.vDest.z - pos.z);
    m_nStep = STEP_WAIT;
}

void CPlayerCmd_Dribble::Dribble() {
    _RunToWithBallStartParam run = {};
    run.bSprint = m_Param.bSprint;
    run.vDest = m_Param.vDest;
    m_pPlayer->SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
}

void CPlayerCmd_Dribble::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    if (m_nStep == STEP_WAIT) {
        // The ball may go while the earlier state plays out; the command then ends without
        // starting a run.
        if (!p->IsBallOwner()) {
            SetComplete(true);
            m_nStep = STEP_GIVEN_UP;
        } else if (p->IsStateFinished()) {
            Dribble();
            m_nStep = STEP_DRIBBLING;
        }
        return;
    }
    if (m_nStep != STEP_DRIBBLING || !p->IsStateFinished()) return;
    const M3DXVector3& pos = m_pStatus->vPos;
    M3DXVector3 w = m_Param.vDest - pos;
    bool far = CVectorHelper::Distance(w.x, w.z) > kArrived;
    // The product turns negative once he has passed the point, even if he is still far from it:
    // start direction (4096, 0) and remaining way (-1500, 0) give -6144000. The 64-bit factors
    // keep it from overflowing.
    bool ahead = int64_t(w.x) * m_vStartDir.x + int64_t(w.z) * m_vStartDir.z >= 0;
    bool held = m_pFootBall && m_pFootBall->GetCapture();
    // A human-controlled player gets a single run per command.
    if (p->IsBallOwner() && !p->IsHumanControlled() && far && ahead && !held) {
        Dribble();
        return;
    }
    if (!p->IsBallOwner()) p->LoseBall();
    SetComplete(true);
    m_nStep = STEP_DONE;
}

void CPlayerCmd_Dribble::ModifyDestination(const M3DXVector3& dest) {
    if (m_pStatus->nCommand != PLAYER_COMMAND_DRIBBLE) return;
    m_Param.vDest = m_pStatus->vDest = M3DXVector3(dest.x, 0, dest.z);
    // The stored point serves the next run; a run already under way has to be told separately.
    if (m_pStatus->nState == PLAYER_STATE_RUNTOWITHBALL) m_pPlayer->m_StateRunToWithBall.ModifyDestination(dest);
}

void CPlayerCmd_Dribble::ModifyRunType(int sprint) {
    if (m_pStatus->nCommand == PLAYER_COMMAND_DRIBBLE) m_Param.bSprint = sprint;
}
