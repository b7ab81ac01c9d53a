// The game modes (menu 11): the club career, the game's own league, a league, training, the
// single-player career, a cup, the penalty shoot-out game, the trophies and the saved replays; each
// sets the purpose its road needs.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CGameModeMenu : public CMainMenu {
public:
    enum { ITEMS = 9, TEXT_TITLE = 1630 };
    static const int kRowText[ITEMS];
    explicit CGameModeMenu(CMenuFactory* factory);
    void OnEnter() override;
    // Nothing to free: the menu draws with the shared sprites.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // Where item i's button stands.
    static void ItemPosition(int i, int& x, int& y);

    unsigned int m_nTouchBits = 0;
};
