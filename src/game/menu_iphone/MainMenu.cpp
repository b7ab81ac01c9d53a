/*
 * Keeps a list cursor and its scroll window in step, and draws the short menus' animated rows.
 * Both moves end in UpdateMenuCursor, which shifts m_nFirstRow. DrawSlantedRows ignores that
 * window and works from its arguments, the cursor and the click and touch state.
 */
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

const int kSlideFrames = 6;
// Two rows, or three a little higher.
const int kRowX[2][3] = {{170, 150}, {190, 170, 150}}, kRowY[2][3] = {{100, 160}, {72, 128, 184}};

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
    // Scrolls just far enough: with the window at 0 and the cursor moving to 6, the first row
    // becomes 1.
    if (m_nCurItem >= m_nFirstRow + VISIBLE_ROWS) m_nFirstRow = m_nCurItem - (VISIBLE_ROWS - 1);
    if (m_nCurItem < m_nFirstRow) m_nFirstRow = m_nCurItem;
}

void CMainMenu::DrawSlantedRows(CGraphics* g, const int* texts, int framesSinceEntry, int count, int pressedFirst,
                                int textDx) {
    const int t = framesSinceEntry < kSlideFrames ? framesSinceEntry : kSlideFrames;
    // Chosen before count is corrected, so a count other than 2 or 3 gets two rows in the two-row
    // layout.
    const int layout = count == 3 ? 1 : 0;
    if (count < 2 || count > 3) count = 2;
    ASprite* s = Sprite(CMenuFactory::SPRITE_INTERFACE);
    for (int i = 0; i < count; ++i) {
        // A row looks pressed during its click effect or while its bit in the touch mask is set.
        const bool down = (m_nClickCount >= 0 && m_nCurItem == i) || (m_nTouchMask & (1u << i)) != 0;
        // Starts 180 pixels to the right and closes in by 30 a frame until frame 6.
        const int x = kRowX[layout][i] + (kSlideFrames - t) * 30, y = kRowY[layout][i];
        {
            CKeepColor keep(g);
            // The alpha grows with the slide, 127 at frame 3 and 255 at frame 6; the text below is
            // opaque from the start.
            g->m_nColor = static_cast<unsigned>(255 * t / kSlideFrames) << 24 | 0xFFFFFFu;
            if (s) s->PaintFrame(g, (down ? pressedFirst : 1) + i, x, y, 0, 0, 0);
        }
        Text(g, 2, CFont::COLOR_KEEP, 0xFF5C1F01u, texts[i], x + 90 + textDx, y + 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}
