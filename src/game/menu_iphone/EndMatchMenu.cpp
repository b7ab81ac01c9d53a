/*
 * Asks a yes or no question and turns the answer into a menu or state change. Pressing an item
 * goes straight to GoNext, which picks the target from three facts: the answer, whether a match is
 * the current state, and whether a competition is running. Leaving for the menus goes through
 * ToMenus, which holds the order of the two switches.
 */
#include "game/menu_iphone/EndMatchMenu.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

using F = CMenuFactory;

namespace {

bool InCompetition() {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament();
}

}  // namespace

CEndMatchMenu::CEndMatchMenu(CMenuFactory* factory) : CMenu(factory) {
    m_nItemCount = 2;
    m_bShowBack = m_bShowNext = 0;
}

bool CEndMatchMenu::InMatch() const { return m_pGame && m_pGame->GetCurrenGameState() == CGameState::GS_MATCH; }

// Starting on no means that confirming at once does not abandon the match.
void CEndMatchMenu::OnEnter() { m_nCurItem = ITEM_NO; }

void CEndMatchMenu::Update() {
    // Back from the background the safe answer is chosen again.
    if (m_pFactory && m_pFactory->m_bResumed) {
        m_nCurItem = ITEM_NO;
        // The flag is cleared so the reset happens once; left set, it would undo each move to yes.
        m_pFactory->m_bResumed = 0;
    }
    CMenu::Update();
}

// With two answers, up and down are the same toggle.
void CEndMatchMenu::OnItemMoveUp() { m_nCurItem = m_nCurItem == ITEM_YES ? ITEM_NO : ITEM_YES; }
void CEndMatchMenu::OnItemMoveDown() { OnItemMoveUp(); }

void CEndMatchMenu::ToMenus(int menu) {
    if (!m_pFactory || !m_pGame) return;
    // The menu is chosen before the state switch because CGSMenu, when entered from a match, keeps
    // the factory's current menu instead of selecting a first one.
    m_pFactory->ChangeMenu(menu, 0, 0);
    if (m_pGame->GetCurrenGameState() != CGameState::GS_MENU) m_pGame->SetGameState(CGameState::GS_MENU);
}

void CEndMatchMenu::GoNext() {
    if (!m_pFactory || !m_pGame) return;
    const bool inMatch = InMatch();
    if (!InCompetition()) {
        if (m_nCurItem == ITEM_YES)
            ToMenus(F::MENU_NEW_MAIN);
        else if (inMatch)
            m_pFactory->ChangeMenu(F::MENU_PAUSE, 0, 0);
        else
            m_pGame->SetGameState(CGameState::GS_MATCH);
        return;
    }
    if (m_nCurItem == ITEM_YES) {
        // In a competition but outside a match, yes does nothing; no leads to the hub.
        if (!inMatch) return;
        m_pFactory->m_nPurpose = F::PURPOSE_NONE;
        ToMenus(F::MENU_CUP_LEAGUE_MAIN);
    } else {
        m_pFactory->ChangeMenu(inMatch ? F::MENU_PAUSE : F::MENU_CUP_LEAGUE_MAIN, 0, 0);
    }
}

void CEndMatchMenu::GoBack() {
    // Outside a match there is no pause menu to return to, so back is ignored.
    if (InMatch() && m_pFactory) m_pFactory->ChangeMenu(F::MENU_PAUSE, 0, 0);
}

void CEndMatchMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CEndMatchMenu::DrawItems(CGraphics* g) {
    g->m_nColor = 0xE0202838u;
    g->FillRoundRect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H);
    Page(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, StringInGame::GetText(TEXT_QUESTION), PANEL_W - 20,
         PANEL_X + PANEL_W / 2, PANEL_Y + 45, ANCHOR_HCENTER | ANCHOR_VCENTER);
    const int answers[2][2] = {{YES_X, TEXT_YES}, {NO_X, TEXT_NO}};
    for (int i = 0; i < 2; ++i) {
        // An answer lights up when it is the current item or its touch bit is set: bit 0 for yes,
        // bit 1 for no. Lit yes uses frame 12, unlit no frame 9.
        const bool lit = i == m_nCurItem || (m_nTouchMask & (1u << i)) != 0;
        const int x = answers[i][0];
        Frame(g, F::SPRITE_INTERFACE, i == ITEM_YES ? (lit ? 12 : 11) : (lit ? 10 : 9), x, ANSWER_Y);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, answers[i][1], x + 33, ANSWER_Y + 22,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}
