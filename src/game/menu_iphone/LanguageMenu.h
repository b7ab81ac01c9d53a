// The first-run language choice (menu 40): six round buttons, one per language the player can read
// the game in, each named in its own language; a touch on one loads its texts, starts the sound and
// goes on to the splash.
#pragma once
#include "game/menu_iphone/Menu.h"

class CLanguageMenu : public CMenu {
public:
    enum { ITEM_COUNT = 6, TEXT_FIRST_NAME = 305, TEXT_TITLE = 165, BUTTON_W = 170, BUTTON_H = 32 };

    explicit CLanguageMenu(CMenuFactory* factory) : CMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    // Chooses a language (0 English .. 4 Spanish, 5 Japanese).
    void GoNext(int item);

    // Top-left corner of an item's button, landscape.
    static void ItemPosition(int item, int& x, int& y);
    // Touch list 128: the six buttons, parameter = item.
    static const short* GetTouchList();

    int m_nItem = -1;  // the selected item; -1 none
    int m_nItemCount = ITEM_COUNT;
};
