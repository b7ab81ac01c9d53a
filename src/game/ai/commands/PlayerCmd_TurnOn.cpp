/*
 * Turns the player by running the turn-on state: a RUNTO state still going is told to complete,
 * the turn starts once the state has finished, and the command completes after it.
 */
#include "game/ai/commands/PlayerCmd_TurnOn.h"
#include "game/ai/Player.h"
#include "game/ai/states/PlayerState_TurnOn.h"

void CPlayerCmd_TurnOn::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    // The mask wraps into 0..15: 17 becomes 1.
    m_nDirection = start ? *static_cast<int*>(start) & 15 : m_pStatus->nDirection;
    m_nStep = 0;
}

void CPlayerCmd_TurnOn::UpdateCommand() {
    if (m_nStep == 0) {
        if (m_pStatus->nState == PLAYER_STATE_RUNTO && m_pPlayer->m_pCurState)
            m_pPlayer->m_pCurState->SetComplete(true);
        if (m_pPlayer->IsStateFinished()) {
            _TurnOnStartParam turn = {m_nDirection, 0, 0};
            m_pPlayer->SetState(PLAYER_STATE_TURNON, &turn);
            m_nStep = 1;
        }
    } else if (m_nStep == 1 && m_pPlayer->IsStateFinished()) {
        SetComplete(true);
        m_nStep = 2;
    }
}
