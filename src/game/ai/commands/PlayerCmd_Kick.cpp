/*
 * Runs one kick through four steps: wait for the current state to end, try the kick, dribble with
 * it pending while it does not fit, and finish once the kick's state is over. Begin must fill the
 * members first, as each try and each dribble reads them.
 */
#include "game/ai/commands/PlayerCmd_Kick.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"

void CPlayerCmd_Kick::Begin(int action, int retryAction, int value, CPlayer* receiver, const M3DXVector3& target,
                            int extra) {
    m_nAction = action;
    m_nRetryAction = retryAction;
    m_nValue = value;
    m_pReceiver = receiver;
    m_vTarget = target;
    m_nExtra = extra;
    // The step starts over here, so the first try comes from UpdateCommand and not from the start
    // itself.
    m_nStep = STEP_WAIT;
}

void CPlayerCmd_Kick::Refuse() {
    m_nAction = 0;
    Finish();
}

bool CPlayerCmd_Kick::TryKick(int action) {
    return m_pPlayer->TestActionAvailable(action, m_nValue, m_pReceiver, &m_vTarget, m_nExtra) == 1;
}

void CPlayerCmd_Kick::Finish() {
    SetComplete(true);
    m_nStep = STEP_DONE;
}

void CPlayerCmd_Kick::Dribble() {
    const M3DXVector3& ball = m_pFootBall ? m_pFootBall->m_vPos : m_pStatus->vPos;
    _RunToWithBallStartParam run = {0, M3DXVector3(ball.x, 0, ball.z), 0, m_nAction, m_nValue, m_vTarget, m_pReceiver};
    m_pPlayer->SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
}

void CPlayerCmd_Kick::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    switch (m_nStep) {
        case STEP_WAIT: {
            // Ownership is tested before the state, so a player robbed while waiting gives up at
            // once.
            if (!p->IsBallOwner()) {
                Finish();
                return;
            }
            if (!p->IsStateFinished()) return;
            if (TryKick(m_nAction)) {
                m_nStep = STEP_KICKING;
                return;
            }
            m_nStep = STEP_DRIBBLE;
            Dribble();
            return;
        }
        case STEP_DRIBBLE:
            // Tried before the state is looked at, so the kick can break into a dribble that is
            // still running.
            if (TryKick(m_nRetryAction)) {
                m_nStep = STEP_KICKING;
                return;
            }
            if (!p->IsStateFinished()) return;
            if (EndsWith(m_pStatus->nState)) {
                Finish();
            } else if (p->IsBallOwner()) {
                // The dribble hands back at the ball for a touch its command gives; nothing else would
                // move him, and its last velocity would carry him on past the ball.
                Dribble();
            } else {
                Finish();
            }
            return;
        case STEP_KICKING:
            // Losing the ball no longer matters here, since the kick itself sends it away.
            if (p->IsStateFinished() && EndsWith(m_pStatus->nState)) Finish();
            return;
        default: return;
    }
}
