/*
 * Waits for the player's current state to finish, starts the card state on the command's own copy
 * of the record, and completes once that state has finished as well.
 */
#include "game/ai/commands/PlayerCmd_Referee_RaiseCard.h"
#include "game/ai/Player.h"

void CPlayerCmd_Referee_RaiseCard::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_Param = start ? *static_cast<_RefereeRaiseCardParam*>(start) : _RefereeRaiseCardParam{nullptr, 0, 0};
    m_nStep = 0;
}

void CPlayerCmd_Referee_RaiseCard::UpdateCommand() {
    if (m_nStep == 0) {
        if (!m_pPlayer->IsStateFinished()) return;
        m_pPlayer->SetState(PLAYER_STATE_REFEREE_RAISECARD, &m_Param);
        m_nStep = 1;
    } else if (m_nStep == 1 && m_pPlayer->IsStateFinished()) {
        SetComplete(true);
        m_nStep = 2;
    }
}
