#include "game/menu_iphone/RematchMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

CButtonMenu::Button CRematchMenu::GetButton(int i) {
    static const Button kButtons[BUTTON_COUNT] = {{140, 110, 200, 44, 186, nullptr}, {140, 170, 200, 44, 185, nullptr}};
    return kButtons[i == BUTTON_MENUS ? 1 : 0];
}

void CRematchMenu::Update() {
    Button buttons[BUTTON_COUNT] = {GetButton(0), GetButton(1)};
    int hit = TouchedButton(buttons, BUTTON_COUNT, &m_nHeld);
    if (hit == BUTTON_AGAIN) Rematch();
    if (hit == BUTTON_MENUS) BackToMenus();
}

void CRematchMenu::Rematch() {
    CGame* game = GameApp();
    if (!game) return;
    game->GetSoundManager()->StopAllSound();
    game->GetSoundManager()->PlaySFX(784, 0);
    // The match settings are those of the match just played.
    game->SetGameState(CGameState::GS_MATCH);
}

void CRematchMenu::BackToMenus() {
    CGame* game = GameApp();
    if (!game) return;
    game->GetSoundManager()->StopAllSound();
    game->GetSoundManager()->PlaySFX(784, 0);
    if (m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
    if (game->GetCurrenGameState() != CGameState::GS_MENU) game->SetGameState(CGameState::GS_MENU);
}

void CRematchMenu::Paint(CGraphics* g) {
    g->BeginDraw2D(320, 480);
    PaintBackground(g, -1, nullptr);
    for (int i = 0; i < BUTTON_COUNT; ++i) PaintButton(g, GetButton(i), i == m_nHeld);
    g->EndDraw2D(false);
}
