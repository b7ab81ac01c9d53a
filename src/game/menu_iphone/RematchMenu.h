// After full time (menu 49), under its title and the result: the same match again, or back to the
// title screen once the question has been answered.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"
#include "game/menu_iphone/MainMenu.h"

class CRematchMenu : public CMainMenu {
public:
    enum { ITEM_AGAIN = 0, ITEM_MENUS = 1 };
    enum { TEXT_TITLE = 1484, TEXT_AGAIN = 186, TEXT_NEXT_MATCH = 112, TEXT_MENUS = 185 };
    explicit CRematchMenu(CMenuFactory* factory);
    void Update() override;
    void OnEnter() override;
    // Nothing to free: the menu draws with the shared sprites.
    void OnExit() override {}
    // A press goes through GoNext after the click.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // In a session "next match" is a wish: the host restarts the session once both devices wish it.
    void UpdateDataFromMPManager();
    // Under the title: the teams and the score of the match just played.
    void PaintResult(CGraphics* g);
    // Where item i's row stands (its slanted button's box).
    static CButtonMenu::Button GetButton(int i);

    int m_nFrame = 0;      // since entry: the rows slide and fade in
    bool m_bWish = false;  // this device's user wants the next match of the session
};
