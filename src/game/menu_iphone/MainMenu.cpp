#include "game/menu_iphone/MainMenu.h"

CMainMenu::CMainMenu(CMenuFactory* factory) : CMenu(factory) {
    m_bShowBack = m_bShowNext = 0;
    m_nMenuWord = 99;
    m_pItemFont = Font(1);
}

void CMainMenu::OnItemMoveUp() {
    if (m_nCurItem > 0) m_nCurItem--;
    UpdateMenuCursor();
}

void CMainMenu::OnItemMoveDown() {
    if (m_nCurItem < m_nItemCount - 1) m_nCurItem++;
    UpdateMenuCursor();
}

void CMainMenu::UpdateMenuCursor() {
    if (m_nCurItem >= m_nFirstRow + VISIBLE_ROWS) m_nFirstRow = m_nCurItem - (VISIBLE_ROWS - 1);
    if (m_nCurItem < m_nFirstRow) m_nFirstRow = m_nCurItem;
}
