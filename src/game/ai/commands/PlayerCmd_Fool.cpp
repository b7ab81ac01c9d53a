/*
 * Throws the player into the FOOL state at once and completes when that state is finished or is no
 * longer the current one. The reaction comes from the start record or, if none is given there,
 * from the chooser of the lose-ball command.
 */
#include "game/ai/commands/PlayerCmd_Fool.h"
#include "game/ai/Player.h"
#include "game/ai/commands/PlayerCmd_LoseBallInertia.h"
#include "game/ai/states/PlayerState_Fool.h"

void CPlayerCmd_Fool::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    CPlayer* p = m_pPlayer;
    // Without a record there is nothing to react to, so the command completes without touching the
    // state.
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_FoolCmdParam*>(start);
    if (!m_Param.bGiven)
        m_Param.nReaction =
            CPlayerCmd_LoseBallInertia::ChooseReaction(*p, m_Param.pAttacker, m_Param.bSlide, m_Param.nDirection);
    _FoolStartParam fool = {static_cast<int8_t>(m_Param.nReaction),
                            m_Param.pAttacker,
                            m_Param.bTouched,
                            m_Param.bSlide,
                            m_Param.nDirection,
                            m_Param.bSendingOff};
    // Marked complete first so that the reaction can cut into what he was doing.
    if (p->m_pCurState) p->m_pCurState->SetComplete(true);
    p->SetState(PLAYER_STATE_FOOL, &fool);
}

void CPlayerCmd_Fool::UpdateCommand() {
    // Also when the fall could not start (a slide of his own still under way).
    if (m_pStatus->nState != PLAYER_STATE_FOOL || m_pPlayer->IsStateFinished()) SetComplete(true);
}
