/*
 * Steps through the news items in a circle and returns to the menu it was entered from, keeping
 * the position in the shared m_nCurRssFeed between visits.
 */
#include "game/menu_iphone/online/RSSFeedMenu.h"
#include "Online/RSSUtility.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"

void CRSSFeedMenu::OnEnter() {
    SetupBackground();
    m_nCount = CRSSUtility::GetCount();
    m_nReturnMenu = m_pFactory ? m_pFactory->m_nPrevMenu : 0;
    m_nCurItem = CMenu::m_nCurRssFeed;
    m_nScroll = 0;
    m_bShowNext = 0;  // only the way back
}

void CRSSFeedMenu::Step(int d) {
    if (m_nCount <= 0) return;
    // A remainder can be negative, hence the added count: from item 0 of 5, a step of -1 gives 4.
    m_nCurItem = ((m_nCurItem + d) % m_nCount + m_nCount) % m_nCount;
    CMenu::m_nCurRssFeed = m_nCurItem;
    m_nScroll = 0;
}

void CRSSFeedMenu::GoBack() { m_pFactory->ChangeMenu(m_nReturnMenu, 0, 0); }

void CRSSFeedMenu::DrawItems(CGraphics* g) {
    if (m_nCount <= 0)
        Text(g, 1, CFont::COLOR_KEEP, 0xFFB0B0B0u, TEXT_EMPTY, 240, 150, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
