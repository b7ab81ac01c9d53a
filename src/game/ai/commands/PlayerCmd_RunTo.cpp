/*
 * Starts a run toward the stored point, or redirects a run already under way, and completes when
 * the state finishes. A fast request first goes out at the run gait and is raised to its real
 * speed in a later update.
 */
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/states/PlayerState_RunTo.h"

void CPlayerCmd_RunTo::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    if (!start) return;
    m_Param = *static_cast<_RunToCmdParam*>(start);
    m_nStep = 0;
}

// The stored point changes even when no run is active, because the start of the run and the later
// speed-up both read it.
void CPlayerCmd_RunTo::ModifyDestination(const M3DXVector3& dest) {
    m_Param.vTarget = dest;
    if (m_pStatus->nState == PLAYER_STATE_RUNTO) m_pPlayer->m_StateRunTo.ModifyDestination(dest);
}

void CPlayerCmd_RunTo::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (m_nStep == 0) {
        if (p->IsStateFinished()) {
            _RunToStartParam run = {m_Param.nMode, m_Param.nGait, m_Param.bAutoTurn, m_Param.vTarget,
                                    p->IsOneTwoPassPlayer() ? 0 : 1};
            bool sprint = m_Param.nMode == RUNTO_BY_GAIT && m_Param.nGait == RUNTO_GAIT_SPRINT;
            // With a run speed of 500, a request for 600 counts as fast and one for 500 does not.
            bool fast = m_Param.nMode == RUNTO_BY_SPEED && m_Param.nGait > st.nRunSpeed;
            m_bFastRequest = sprint || fast;
            // A fast run starts at the run gait; the speed asked for comes once the stride settles.
            if (m_bFastRequest) run.nMode = RUNTO_BY_GAIT, run.nArg = 0;
            p->SetState(PLAYER_STATE_RUNTO, &run);
            m_nStep = 1;
        } else if (st.nState == PLAYER_STATE_RUNTO && p->MatchState() != MATCH_STATE_THROWIN) {
            p->m_StateRunTo.ReplaceDestination(m_Param.vTarget);
            m_nStep = 1;
        }
        return;
    }
    if (m_nStep != 1) return;
    // The raise waits for a completed animation loop in the run behaviour, and clearing the flag
    // afterwards makes it happen once per request.
    if (m_bFastRequest && m_pAnim->nLoopCount != 0 && st.nBehavior == BEHAVIOR_RUN && st.nState == PLAYER_STATE_RUNTO) {
        int speed = m_Param.nMode == RUNTO_BY_SPEED ? m_Param.nGait : st.nSprintSpeed;
        p->m_StateRunTo.ModifyDestination(m_Param.vTarget, speed, 1, 1);
        m_bFastRequest = 0;
    }
    if (p->IsStateFinished()) {
        if (p->IsOneTwoPassPlayer()) p->ClearOneTwoPass();
        SetComplete(true);
        m_nStep = 2;
    }
}
