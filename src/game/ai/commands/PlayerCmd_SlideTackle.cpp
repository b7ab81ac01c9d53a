/*
 * Cuts short any run, waits for the state to finish, then starts the slide with the contact found,
 * or with no record when there is none. The command completes when the slide state finishes.
 */
#include "game/ai/commands/PlayerCmd_SlideTackle.h"
#include "game/ai/Player.h"
#include "game/ai/PlayerGetBall.h"
#include "game/ai/states/PlayerState_Tackle.h"

void CPlayerCmd_SlideTackle::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_nStep = STEP_WAIT;
}

void CPlayerCmd_SlideTackle::UpdateCommand() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (m_nStep == STEP_WAIT) {
        // Tested on every waiting update, so losing the chance before the slide begins ends the
        // command.
        if (!p->CanSlideTackle()) {
            SetComplete(true);
            m_nStep = STEP_DONE;
            return;
        }
        // Completing the run here spares the wait below from lasting until he reaches his point.
        if ((st.nState == PLAYER_STATE_RUNON || st.nState == PLAYER_STATE_RUNTO) && p->m_pCurState)
            p->m_pCurState->SetComplete(true);
        if (!p->IsStateFinished()) return;
        _PlayerGetBallParam answer;
        if (p->GetPlayerGetBallAction(GETBALL_SLIDE_TACKLE, st.nDirection, nullptr, &answer)) {
            _TackleStartParam slide = {answer.nBehavior, st.nDirection,     answer.nResidualTurn,
                                       answer.vOffset,   answer.nLowHeight, answer.nHighHeight};
            p->SetState(PLAYER_STATE_SLIDETACKLE, &slide);
        } else {
            p->SetState(PLAYER_STATE_SLIDETACKLE, nullptr);
        }
        m_nStep = STEP_SLIDE;
        return;
    }
    if (m_nStep == STEP_SLIDE && p->IsStateFinished()) {
        SetComplete(true);
        m_nStep = STEP_DONE;
    }
}
