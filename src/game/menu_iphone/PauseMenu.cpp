#include "game/menu_iphone/PauseMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

CButtonMenu::Button CPauseMenu::GetButton(int i) {
    static const Button kButtons[BUTTON_COUNT] = {
        {140, 80, 200, 44, -1, "Resume"}, {140, 138, 200, 44, 138, nullptr}, {140, 196, 200, 44, -1, "Leave"}};
    return kButtons[i >= 0 && i < BUTTON_COUNT ? i : 0];
}

void CPauseMenu::OnEnter() {
    m_nHeld = -1;
    if (m_pFactory) m_pFactory->m_bQuitTraining = m_pFactory->m_bQuitToTraining = 0;
}

void CPauseMenu::Update() {
    Button buttons[BUTTON_COUNT] = {GetButton(0), GetButton(1), GetButton(2)};
    int hit = TouchedButton(buttons, BUTTON_COUNT, &m_nHeld);
    if (hit == BUTTON_RESUME) Resume();
    if (hit == BUTTON_REPLAY) Replay();
    if (hit == BUTTON_LEAVE) LeaveMatch();
}

void CPauseMenu::Resume() {
    CGame* game = GameApp();
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH || !game->GetCurrenState()) return;
    game->GetSoundManager()->PlaySFX(784, 0);
    game->GetAIManager()->SetPaused(0, 0);
    game->GetCurrenState()->m_nRunState = CGameState::RS_RUNNING;
    if (m_pFactory) m_pFactory->m_bRedraw = 1;
}

void CPauseMenu::Replay() {
    CGame* game = GameApp();
    Resume();
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH) return;
    auto* match = static_cast<CGSMatchPlaying*>(game->GetCurrenState());
    if (match && !match->IsReplaying()) match->StartReplay();
}

void CPauseMenu::LeaveMatch() {
    if (!m_pFactory) return;
    PlaySfx(784);
    m_pFactory->m_bQuitTraining = 1;
    m_pFactory->m_nPurpose = CMenuFactory::PURPOSE_IN_MATCH;
    m_pFactory->ChangeMenu(CMenuFactory::MENU_CONFIRM, 0, 0);
}

void CPauseMenu::Paint(CGraphics* g) {
    g->BeginDraw2D(320, 480);
    g->m_nColor = 0x80000000u;
    g->FillRect(100, 64, 280, 192);
    for (int i = 0; i < BUTTON_COUNT; ++i) PaintButton(g, GetButton(i), i == m_nHeld);
    g->EndDraw2D(false);
}
