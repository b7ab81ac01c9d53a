/*
 * Runs the choice that follows a penalty game. OnEnter clears the selection and the confirmation
 * flag, a press ends in GoNext, and GoNext either enters the match state again or opens the title
 * menu and switches to the menu state. The first GoNext after each entry only sets the flag and
 * the previous menu, so a choice takes effect from the second one on.
 */
#include "game/menu_iphone/PenaltyMenu.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"

using F = CMenuFactory;

namespace {
const int kTexts[CPenaltyMenu::ITEMS] = {186, 141};
}  // namespace

CPenaltyMenu::CPenaltyMenu(CMenuFactory* factory) : CMainMenu(factory) {
    m_nItemCount = ITEMS;
    m_bShowBack = m_bShowNext = 0;
}

void CPenaltyMenu::OnEnter() {
    // With -1 selected a confirmation matches neither branch of GoNext, so nothing is left or
    // restarted by default.
    m_nCurItem = -1;
    m_bConfirmed = 0;
    for (int i = 0; i < ITEMS; ++i) m_nItemTextIds[i] = kTexts[i];
}

void CPenaltyMenu::GoNext() {
    if (!m_pFactory || !m_pGame) return;
    // The first confirmation after entering only records where the menus came from.
    if (!m_bConfirmed) {
        m_bConfirmed = 1;
        m_pFactory->m_nPrevMenu = F::MENU_PENALTY;
        return;
    }
    if (m_nCurItem == ITEM_AGAIN) {
        m_pGame->SetGameState(CGameState::GS_MATCH);
    } else if (m_nCurItem == ITEM_MENUS) {
        m_pFactory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
        m_pGame->SetGameState(CGameState::GS_MENU);
    }
}

void CPenaltyMenu::GoBack() {
    if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_STATISTICS, 0, 0);
}

void CPenaltyMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CPenaltyMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < ITEMS; ++i) {
        const bool lit = i == m_nCurItem || (m_nTouchMask & (1u << i)) != 0;
        // The items stack upwards: item 0 lies at y 190, item 1 at 190 - 50 = 140.
        const int y = ItemY(i);
        // The game modes' round buttons, the lit one enlarged.
        Frame(g, F::SPRITE_COMMON, lit ? 123 : 122, BUTTON_X, y);
        Text(g, 2, CFont::COLOR_KEEP, lit ? 0xFFFFFFFFu : 0xFF303030u, kTexts[i], BUTTON_X + BUTTON_W / 2,
             y + BUTTON_H / 2, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}
