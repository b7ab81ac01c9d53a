#include "game/ai/commands/PlayerCmd_Placement.h"
#include "game/ai/Player.h"

void CPlayerCmd_Placement::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_Param =
        start ? *static_cast<_PlacementParam*>(start) : _PlacementParam{m_pStatus->vPos, PLACEMENT_KIND_TOWARD_GOAL};
    m_pPlayer->ClearPowerGuage();
    if (m_pPlayer->m_pInput) m_pPlayer->ClearInputCache(1, 1);
    m_nStep = 0;
    UpdateCommand();
}

void CPlayerCmd_Placement::UpdateCommand() {
    if (m_nStep == 0) {
        if (m_pPlayer->m_pCurState) m_pPlayer->m_pCurState->SetComplete(true);
        m_pPlayer->SetState(PLAYER_STATE_PLACEMENT, &m_Param);
        m_nStep = 2;
    } else if (m_nStep == 2 && m_pPlayer->IsStateFinished()) {
        SetComplete(true);
        m_nStep = 3;
        // Not built yet: a human taker's power-gauge result becoming his shot or pass; the human-play work.
    }
}
