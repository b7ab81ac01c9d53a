// The users' requests to switch footballer: a tap on the free part of the screen marks the user's bit
// in his side's switch mask; the stop key drops every charged kick. The sides' team AI acts on them in
// the same update.
#include "game/ai/Device.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"

void CTeamManager::UpdateManuelFocusSwitch() {
    for (CTeam& team : m_Team) {
        team.m_nManualSwitchMask = 0;
        team.m_bSwitchRequested = 0;
        team.m_nSwitchSpare = 0;
    }
    if (GetMatchState() == MATCH_STATE_PENALTY || !m_pInputManager) return;
    // Nobody switches in the first touch-pad lesson.
    if (m_pDevice && m_pDevice->GetAIType() == AI_TYPE_TRAINING &&
        m_pDevice->m_nTrainingState == TRAINING_TOUCHPAD_FIRST)
        return;
    for (int i = 0; i < m_pInputManager->GetInputCount(); ++i) {
        CInput* in = m_pInputManager->GetInput(i);
        CTeam* side = GetTeam(in->m_nTeam);
        if (in->IsKeyPressed(CInput::KEY_SWITCH)) {
            if (side) {
                side->m_nManualSwitchMask |= 1 << i;
                side->m_bSwitchRequested = 1;
            }
        } else if (in->IsKeyHold(CInput::KEY_STOP)) {
            for (int k = 0; k < m_pInputManager->GetInputCount(); ++k) m_pInputManager->GetInput(k)->ClearPowerGuage();
            if (side) side->m_bSwitchRequested = 1;
        }
    }
}
