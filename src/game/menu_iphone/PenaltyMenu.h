// The choice after a penalty game (menu 34): the same shoot-out again, or back to the title screen.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CPenaltyMenu : public CMainMenu {
public:
    enum { ITEM_AGAIN = 0, ITEM_MENUS = 1, ITEMS = 2, TEXT_TITLE = 177 };
    enum { BUTTON_W = 192, BUTTON_H = 30, BUTTON_X = 144, LOWEST_Y = 190, ROW_STEP = 50 };
    explicit CPenaltyMenu(CMenuFactory* factory);
    void OnEnter() override;
    // Nothing to free: the menu draws with the shared sprites.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // Item i's button, the first lowest.
    static int ItemY(int i) { return LOWEST_Y - ROW_STEP * i; }

    unsigned char m_bConfirmed = 0;  // the first confirmation after entering has been made
};
