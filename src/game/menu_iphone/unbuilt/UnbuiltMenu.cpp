/*
 * Shows its id, its class name and a notice, and offers one way out. OnEnter remembers the menu it
 * was opened from, and GoBack has the factory change to whatever BackTarget makes of that id.
 */
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

CUnbuiltMenu::CUnbuiltMenu(CMenuFactory* factory, int id, const char* className)
    : CMenu(factory), m_nId(id), m_szClass(className) {
    m_bShowNext = 0;
}

void CUnbuiltMenu::OnEnter() {
    // A previous id equal to this menu's own is ignored, since taking it would make the back
    // button lead here again. m_nFrom then keeps its earlier value, 0 at first.
    if (m_pFactory && m_pFactory->m_nPrevMenu != m_nId) m_nFrom = m_pFactory->m_nPrevMenu;
    m_bShowBack = 1;
    m_bShowNext = 0;
    m_nCurItem = -1;
    AppLog("CUnbuiltMenu: menu %d (%s) is not built yet", m_nId, m_szClass);
}

int CUnbuiltMenu::BackTarget() const {
    // Having no game object counts as not being in a match, so pause and statistics are then
    // swapped for the main menu.
    const bool inMatch = m_pGame && m_pGame->GetCurrenGameState() == CGameState::GS_MATCH;
    // The match's own menus need the match under them.
    if (!inMatch && (m_nFrom == CMenuFactory::MENU_PAUSE || m_nFrom == CMenuFactory::MENU_STATISTICS))
        return CMenuFactory::MENU_NEW_MAIN;
    return m_nFrom;
}

void CUnbuiltMenu::GoBack() {
    if (m_pFactory) m_pFactory->ChangeMenu(BackTarget(), 0, 0);
}

void CUnbuiltMenu::DrawTitle(CGraphics* g) {
    char title[64];
    std::snprintf(title, sizeof title, "%d  %s", m_nId, m_szClass);
    CMenu::DrawTitle(g, title);
}

void CUnbuiltMenu::DrawItems(CGraphics* g) {
    if (ASprite* s = Sprite(CMenuFactory::SPRITE_INTERFACE)) s->PaintFrame(g, 40, 100, 70, 0, 0, 0);
    CFont* font = Font(2);
    if (!font) return;
    const char* text = StringInGame::GetText(TEXT_NOT_BUILT);
    font->SetFontColor(CFont::COLOR_KEEP);
    g->m_nColor = 0xFF006000u;
    font->InitPage(text, 260);
    font->DrawPage(g, text, ScreenWidth() / 2, ScreenHeight() / 2 - 10, ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
}
