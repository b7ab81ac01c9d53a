/*
 * Offers nine ways into the game and sends the chosen one to its first menu. OnEnter clears what
 * an earlier mode may have left in the game, so a new choice starts from plain settings. GoNext
 * looks the item up in a table that gives the purpose, the competition to enter and the menu to
 * open. The item number ties everything together: captions, positions, touch bits and table rows
 * share one order.
 */
#include "game/menu_iphone/front/GameModeMenu.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"

// In item order; moving an entry means moving its row in kRoads as well.
const int CGameModeMenu::kRowText[ITEMS] = {1491, 1199, 82, 143, 1490, 81, 180, 78, 171};

CGameModeMenu::CGameModeMenu(CMenuFactory* factory) : CMainMenu(factory) {}

// Items 0 to 3 form the left column and 4 to 8 the right, which starts higher to fit five: item 3
// lies at (55, 201), item 4 at (241, 26) and item 8 at (241, 226).
void CGameModeMenu::ItemPosition(int i, int& x, int& y) {
    if (i >= 4) {
        x = 241;
        y = 26 + 50 * (i - 4);
    } else {
        x = 55;
        y = 51 + 50 * i;
    }
}

void CGameModeMenu::OnEnter() {
    m_nFirstRow = 0;
    m_nCurItem = -1;
    m_nItemCount = ITEMS;
    for (int i = 0; i < ITEMS; ++i) m_nItemTextIds[i] = kRowText[i];
    // The list has no back key of its own: its back button is the way to the title.
    m_bShowBack = 1;
    if (m_pGame) {
        // These flags belong to single modes and would otherwise carry over into the next match.
        m_pGame->m_bComputerMatch = 0;
        m_pGame->m_bShootOutOnly = 0;
        // The highlights are a friendly's choice: every other match shows them.
        m_pGame->m_bHalfTimeHighlights = 1;
        if (m_pGame->GetAIManager() && m_pGame->GetAIManager()->GetDevice())
            m_pGame->GetAIManager()->GetDevice()->SetWatchMatch(false);
    }
    if (m_pFactory) m_pFactory->ClearPlayerSeq();
}

void CGameModeMenu::GoNext() {
    CMenuFactory* f = m_pFactory;
    CTournament* store = CTournament::GetTournament();
    if (!f) return;
    struct Road {
        int purpose, type, menu;  // purpose -2: unchanged; type: the competition entered, or CL_NONE
    };
    // The last two rows open plain viewing menus, so they leave the purpose alone.
    static const Road kRoads[ITEMS] = {
        {CMenuFactory::PURPOSE_CLUB_CAREER, CL_MASTER_LEAGUE, CMenuFactory::MENU_LOAD_ARCHIVE},
        {CMenuFactory::PURPOSE_KVLEAGUE, CL_NONE, CMenuFactory::MENU_KVRULE},
        {CMenuFactory::PURPOSE_LEAGUE, CL_NONE, CMenuFactory::MENU_CUP_LEAGUE_MODE},
        {CMenuFactory::PURPOSE_TRAINING, CL_NONE, CMenuFactory::MENU_CUP_TEAM_SELECTION},
        {CMenuFactory::PURPOSE_LEGEND_CAREER, CL_BECOME_LEGEND, CMenuFactory::MENU_LOAD_ARCHIVE},
        {CMenuFactory::PURPOSE_CUP, CL_NONE, CMenuFactory::MENU_CUP_LEAGUE_MODE},
        {CMenuFactory::PURPOSE_PENALTY_GAME, CL_NONE, CMenuFactory::MENU_TEAM_SELECTION},
        {-2, CL_NONE, CMenuFactory::MENU_TROPHIES},
        {-2, CL_NONE, CMenuFactory::MENU_SELECT_REPLAY},
    };
    // m_nCurItem is -1 until something is chosen, so it is checked before it indexes the table.
    if (m_nCurItem < 0 || m_nCurItem >= ITEMS) return;
    const Road& r = kRoads[m_nCurItem];
    if (r.purpose != -2) f->m_nPurpose = static_cast<signed char>(r.purpose);
    // The purpose is set and the career entered before the menu change, so the next menu finds
    // both in place.
    if (r.type != CL_NONE && store) store->EnterTournament(static_cast<CL_TYPE>(r.type));
    f->ChangeMenu(r.menu, 0, 0);
}

void CGameModeMenu::GoBack() {
    if (m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
}

void CGameModeMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CGameModeMenu::DrawItems(CGraphics* g) {
    m_nTouchBits = m_nTouchMask;
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    Frame(g, CMenuFactory::SPRITE_MENU_BG_01, japanese ? 24 : 17, 5, 100);
    auto draw = [&](int i) {
        int x, y;
        ItemPosition(i, x, y);
        // A row lights up when it is chosen or while its touch bit is set: item 3 answers to bit
        // value 8.
        const bool lit = i == m_nCurItem || (m_nTouchBits & (1u << i)) != 0;
        Frame(g, CMenuFactory::SPRITE_COMMON, lit ? 123 : 122, x, y);
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, kRowText[i], x + 96, y + 15, ANCHOR_HCENTER | ANCHOR_VCENTER);
    };
    for (int i = 0; i < ITEMS; ++i)
        if (i != m_nCurItem) draw(i);
    // The chosen row is drawn last, so its frame lies over its neighbours where they overlap.
    if (m_nCurItem >= 0 && m_nCurItem < ITEMS) draw(m_nCurItem);
}
