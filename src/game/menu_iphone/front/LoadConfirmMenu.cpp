/*
 * Asks whether a new competition may replace the saved one. A yes clears the saved one of the
 * current type, starts a new one and opens its settings; a no returns to the archive menu with
 * nothing changed. The player can leave only through these two answers or GoBack, which acts like
 * a no.
 */
#include "game/menu_iphone/front/LoadConfirmMenu.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

CLoadConfirmMenu::CLoadConfirmMenu(CMenuFactory* factory) : CMenu(factory) { m_bShowBack = m_bShowNext = 0; }

void CLoadConfirmMenu::OnEnter() {
    // No answer is preselected, and GoNext ignores -1, so a press without a choice changes
    // nothing.
    m_nCurItem = -1;
    m_nItemCount = 2;
}

void CLoadConfirmMenu::Update() {
    CMenu::Update();
    // Back from the background, the answer that loses nothing is the one offered.
    if (m_pFactory && m_pFactory->m_bResumed) {
        // The flag is cleared once handled; otherwise each later update would force the choice
        // back to no.
        m_pFactory->m_bResumed = 0;
        m_nCurItem = ITEM_NO;
    }
}

void CLoadConfirmMenu::GoNext() {
    CTournament* store = CTournament::GetTournament();
    if (!m_pFactory) return;
    if (m_nCurItem == ITEM_YES && store) {
        // The type is taken from the store before NewTournament runs, so the clearing applies to
        // the competition the player was asked about.
        store->ClearSaved(static_cast<CL_TYPE>(store->GetCurTourType()));
        store->NewTournament();
        m_pFactory->ChangeMenu(CMenuFactory::MENU_CUP_LEAGUE_SETTINGS, 0, 0);
    } else if (m_nCurItem == ITEM_NO) {
        GoBack();
    }
}

void CLoadConfirmMenu::GoBack() {
    if (m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_LOAD_ARCHIVE, 0, 0);
}

void CLoadConfirmMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CLoadConfirmMenu::DrawItems(CGraphics* g) {
    const int w = ScreenWidth(), h = ScreenHeight();
    Frame(g, CMenuFactory::SPRITE_COMMON, 107, 108, 70);
    Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(TEXT_QUESTION), 250, w / 2, h / 2 - 15,
         ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, 0, 0xFFFFFFFFu, 1399, 118, 90, ANCHOR_LEFT | ANCHOR_VCENTER);
    Frame(g, CMenuFactory::SPRITE_INTERFACE, m_nCurItem == ITEM_NO ? 10 : 9, 123, 188);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 239, 153, 210, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (ASprite* s = Sprite(CMenuFactory::SPRITE_INTERFACE)) {
        if (m_nCurItem == ITEM_YES)
            s->PaintAndUpdateCurrentAnimation(g, 0, 296, 188, 0, 0, 0);
        else
            s->PaintFrame(g, 11, 296, 188, 0, 0, 0);
    }
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 238, 332, 210, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
