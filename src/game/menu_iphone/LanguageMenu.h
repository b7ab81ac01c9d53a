// The first-run language choice (menu 40): six round buttons, one per language the player can read
// the game in, each named in its own language; a touch on one loads its texts, starts the sound and
// goes on to the splash.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CLanguageMenu : public CButtonMenu {
public:
    enum { ITEM_COUNT = 6, TEXT_FIRST_NAME = 305, TEXT_TITLE = 165, BUTTON_W = 170, BUTTON_H = 32 };

    explicit CLanguageMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    // Chooses a language (0 English .. 4 Spanish, 5 Japanese).
    void Choose(int item);

    // Top-left corner of an item's button, landscape (touch list 128 has the buttons' regions).
    static void ItemPosition(int item, int& x, int& y);

    int m_nItem = -1;  // the selected item; -1 none
};
