// The about page (menu 32): the credits rise through a box by themselves and follow the finger while
// it drags; next returns to the title.
#pragma once
#include "game/menu_iphone/Menu.h"

class CAboutMenu : public CMenu {
public:
    enum { FIRST_TEXT = 346, VERSION_TEXT = 347, LAST_TEXT = 501, LINE_HEIGHT = 18, SKIPPED_TEXTS = 21 };
    struct Box {
        int x, y, w, h;
    };
    explicit CAboutMenu(CMenuFactory* factory);
    // Ready at once: the page draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the page draws with the shared sprites.
    void OnExit() override {}
    void UpdateTouchpad() override;
    // A press or back does nothing here; next leaves.
    void OnItemPressed() override {}
    void GoBack() override {}
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    Box TextBox() const;
    // The text number shown on line n (from 0) of the box, or -1 for a line with no text.
    int LineText(int n) const;

    int m_nFirstLine = 0;  // relative to text 346
    int m_nScroll = 0;     // pixels within a line
    unsigned char m_bDragging = 0;
    int m_nDragX = 0, m_nDragY = 0;
    int m_nLastText = LAST_TEXT;
};
