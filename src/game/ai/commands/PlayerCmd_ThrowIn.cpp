/*
 * Runs the throw-in state once: the start call ends the player's present state and enters the
 * throw-in at once, and later updates only wait for that state to finish.
 */
#include "game/ai/commands/PlayerCmd_ThrowIn.h"
#include "game/ai/Player.h"

void CPlayerCmd_ThrowIn::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    // Without a record he throws from where he stands.
    m_Param = start ? *static_cast<_ThrowInParam*>(start) : _ThrowInParam{-1, m_pStatus->vPos};
    m_nStep = 0;
    UpdateCommand();
}

void CPlayerCmd_ThrowIn::UpdateCommand() {
    if (m_nStep == 0) {
        if (m_pPlayer->m_pCurState) m_pPlayer->m_pCurState->SetComplete(true);
        m_pPlayer->SetState(PLAYER_STATE_THROWIN, &m_Param);
        m_nStep = 1;
    } else if (m_nStep == 1 && m_pPlayer->IsStateFinished()) {
        SetComplete(true);
        m_nStep = 2;
    }
}
