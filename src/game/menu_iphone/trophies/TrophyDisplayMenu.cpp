/*
 * Works through the new achievements, held as one bit each in CMyAchievement, showing one per
 * entry. ShowNewAchievements stores the menu to return to and asks for the trophy state; OnEnter
 * picks the lowest bit set; GoNext clears that bit and opens this menu again while others remain.
 * GoBack ends the run, going back to the menu state and the stored menu.
 */
#include "game/menu_iphone/trophies/TrophyDisplayMenu.h"
#include <cstdio>
#include "QuillmarLive/QMLive.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/MyAchievement.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
const unsigned kInk = 0xFF005000u;

}  // namespace

CTrophyDisplayMenu::CTrophyDisplayMenu(CMenuFactory* factory) : CMenu(factory) {
    m_bShowNext = 0;
    m_bShowBack = 0;
}

bool CTrophyDisplayMenu::ShowNewAchievements(int returnMenu) {
    CGame* game = GameApp();
    CMyAchievement* a = game ? game->m_pAchievement : nullptr;
    if (!a || !a->IsNewAchievement() || !a->GetNewAchievementBits()) return false;
    a->m_nReturnMenu = returnMenu;
    game->SetGameState(CGameState::GS_TROPHY);
    return true;
}

void CTrophyDisplayMenu::OnEnter() {
    // The search below runs only while this is negative, so a value from the previous popup would
    // stop it at once.
    m_nShown = -1;
    m_nCurItem = 0;
    m_nItemCount = 1;
    CMyAchievement* a = m_pGame ? m_pGame->m_pAchievement : nullptr;
    const uint32_t bits = a ? a->GetNewAchievementBits() : 0;
    // Stops at the first bit set: bits 10100 in binary show achievement 2, leaving 4 for the next
    // entry.
    for (int i = 0; i < ACHIEVEMENT_COUNT && m_nShown < 0; ++i)
        if (bits >> i & 1u) m_nShown = i;
    // Recorded for the online service, which uploads it when the user next logs in.
    if (a && m_nShown >= 0 && !a->m_bCheatView) CQMLive::NotifyTrophy(m_nShown);
}

void CTrophyDisplayMenu::GoNext() {
    CMyAchievement* a = m_pGame ? m_pGame->m_pAchievement : nullptr;
    if (!a) return;
    PlaySfx(784);
    // Must come before the bits are tested again, or the same achievement would be shown without
    // end.
    if (m_nShown >= 0) a->ResetNewAchievement(m_nShown);
    if (a->GetNewAchievementBits()) {
        m_pFactory->ChangeMenu(F::MENU_TROPHY_DISPLAY, 0, 0);
        return;
    }
    a->ResetNewAchievement();
    GoBack();
}

void CTrophyDisplayMenu::GoBack() {
    CMyAchievement* a = m_pGame ? m_pGame->m_pAchievement : nullptr;
    if (!a) return;
    // The view of every achievement changed nothing: nothing to store.
    if (a->m_bCheatView)
        a->m_bCheatView = 0;
    else
        a->Save();
    // The achievements are dealt with first; then the game state changes, and the menu recorded by
    // ShowNewAchievements is opened.
    m_pGame->SetGameState(CGameState::GS_MENU);
    m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    m_pFactory->ChangeMenu(a->m_nReturnMenu, 0, 0);
}

void CTrophyDisplayMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    // With nothing to show, only the frame and the OK button are drawn, since -1 would index
    // before the points table.
    if (m_nShown >= 0) {
        Frame(g, F::SPRITE_TROPHIES, FIRST_PICTURE + m_nShown, 110, 140);
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_NAME + m_nShown, 60, 55, ANCHOR_LEFT | ANCHOR_VCENTER);
        char points[64];
        const char* label = StringInGame::GetText(TEXT_POINTS);
        // A missing label becomes empty text, because a null pointer must not reach %s.
        std::snprintf(points, sizeof points, "%s: %d", label ? label : "",
                      CMyAchievement::kAchievementPoints[m_nShown]);
        Text(g, 2, CFont::COLOR_KEEP, 0xFF5C1F01u, points, 190, 90, ANCHOR_LEFT | ANCHOR_VCENTER);
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(TEXT_DESCRIPTION + m_nShown), 220, 190, 112,
             ANCHOR_LEFT | ANCHOR_TOP);
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(TEXT_MORE), 220, 190, 190, ANCHOR_LEFT | ANCHOR_TOP);
    }
    const CButtonMenu::Button ok = GetOkButton();
    Frame(g, F::SPRITE_INTERFACE, m_nClickCount >= 0 ? 12 : 11, ok.x, ok.y);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, ok.text, ok.x + ok.w / 2, ok.y + 22, ANCHOR_HCENTER | ANCHOR_BOTTOM);
}
