// Base of the list menus: a cursor clamped to the rows (no wrap) with a window of six visible rows, and
// no command-bar buttons unless the menu shows them.
#pragma once
#include "game/menu_iphone/Menu.h"

class CMainMenu : public CMenu {
public:
    enum { ITEM_TEXTS = 17, VISIBLE_ROWS = 6 };
    explicit CMainMenu(CMenuFactory* factory);
    // A list is ready at once; a press goes through GoNext and the bar has no buttons to update.
    int Load() override { return 1; }
    void OnItemPressed() override {}
    void UpdateCommandBar() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    // Keeps the six-row window on the cursor.
    void UpdateMenuCursor();
    // Two (or three) slanted row buttons stepping down to the left, sliding and fading in over the
    // frames since entry: the rows of the short list menus. Row i shows frame 1 + i, pressed
    // pressedFirst + i; its text is moved textDx pixels.
    void DrawSlantedRows(CGraphics* g, const int* texts, int framesSinceEntry, int count = 2, int pressedFirst = 5,
                         int textDx = 0);

    int m_nItemTextIds[ITEM_TEXTS] = {};
    int m_nFirstRow = 0;
    CFont* m_pItemFont = nullptr;  // font 1
    int m_nListValue1 = 0, m_nListValue2 = 0;
    unsigned char m_bListFlag = 0;
};
