// Menu 108: the news feed, item by item. The feed has no items on this device, so the screen says so.
#pragma once
#include "game/menu_iphone/Menu.h"

class CRSSFeedMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1493, TEXT_EMPTY = 1811 };

    explicit CRSSFeedMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    void OnItemMoveLeft() override { Step(-1); }
    void OnItemMoveRight() override { Step(1); }
    // An item is shown whole: there is nothing to open or confirm.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // Moves to the item d away, wrapping; nothing without items.
    void Step(int d);

    int m_nCount = 0;
    int m_nReturnMenu = 0;
    int m_nScroll = 0;
};
