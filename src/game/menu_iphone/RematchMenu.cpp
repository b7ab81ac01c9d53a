#include "game/menu_iphone/RematchMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

CButtonMenu::Button CRematchMenu::GetButton(int i) {
    static const Button kButtons[BUTTON_COUNT] = {{140, 110, 200, 44, 186, nullptr}, {140, 170, 200, 44, 185, nullptr}};
    return kButtons[i == BUTTON_MENUS ? 1 : 0];
}

void CRematchMenu::PaintResult(CGraphics* g) {
    CGame* game = GameApp();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    CFont* font = game ? game->GetFont(3) : nullptr;
    if (!tm || !font) return;
    // The match just played: both flags, the names beside them and the score between.
    font->SetFontColor(CFont::COLOR_KEEP);
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = tm->m_Team[side];
        if (m_pFactory) m_pFactory->DrawFlag(g, team.m_nTeamID, side ? 360 : 73, 60);
        CFont* small = game->GetFont(1);
        if (!small) continue;
        small->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        const char* name = CDataBase::GetTeamName(static_cast<uint8_t>(team.m_nTeamID));
        small->DrawString(g, name ? name : "", side ? 384 : 96, 108, ANCHOR_HCENTER | ANCHOR_BOTTOM);
    }
    char score[16];
    std::snprintf(score, sizeof score, "%d - %d", tm->m_Team[0].m_nGoals, tm->m_Team[1].m_nGoals);
    g->m_nColor = 0xFFFFFFFFu;
    font->DrawString(g, score, 240, 76, ANCHOR_HCENTER | ANCHOR_VCENTER);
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
    PaintBackground(g, TEXT_TITLE, nullptr);
    PaintResult(g);
    for (int i = 0; i < BUTTON_COUNT; ++i) PaintButton(g, GetButton(i), i == m_nHeld);
    g->EndDraw2D(false);
}
