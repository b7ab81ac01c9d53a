/*
 * Holds the player in the wait state for at least the given number of frames, and completes only
 * once that state has finished too.
 */
#include "game/ai/commands/PlayerCmd_Wait.h"
#include "game/ai/Player.h"

void CPlayerCmd_Wait::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_nStep = 0;
    m_nCounter = start ? *static_cast<int*>(start) : -1;
    if (m_nCounter < 0) SetComplete(true);
}

void CPlayerCmd_Wait::UpdateCommand() {
    if (m_nStep == 0) {
        if (m_pPlayer->IsStateFinished()) {
            m_pPlayer->SetState(PLAYER_STATE_WAIT, nullptr);
            m_nStep = 1;
        }
    } else if (m_nStep == 1) {
        if (m_pPlayer->IsStateFinished() && m_nCounter < 0) {
            SetComplete(true);
            m_nStep = 2;
        }
    }
    // Stops at -1: a start of 2 can complete on the fourth update at the earliest.
    if (m_nCounter >= 0) m_nCounter--;
}
