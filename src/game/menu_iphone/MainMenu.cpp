#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

const int kSlideFrames = 6;
const int kRowX[2] = {170, 150}, kRowY[2] = {100, 160};

}  // namespace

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

void CMainMenu::DrawSlantedRows(CGraphics* g, const int texts[2], int framesSinceEntry) {
    const int t = framesSinceEntry < kSlideFrames ? framesSinceEntry : kSlideFrames;
    ASprite* s = Sprite(CMenuFactory::SPRITE_INTERFACE);
    for (int i = 0; i < 2; ++i) {
        const bool down = (m_nClickCount >= 0 && m_nCurItem == i) || (m_nTouchMask & (1u << i)) != 0;
        const int x = kRowX[i] + (kSlideFrames - t) * 30;
        {
            CKeepColor keep(g);
            g->m_nColor = static_cast<unsigned>(255 * t / kSlideFrames) << 24 | 0xFFFFFFu;
            if (s) s->PaintFrame(g, (down ? 5 : 1) + i, x, kRowY[i], 0, 0, 0);
        }
        Text(g, 2, CFont::COLOR_KEEP, 0xFF5C1F01u, texts[i], x + 90, kRowY[i] + 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}
