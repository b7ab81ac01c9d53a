// After full time (menu 49), under its title and the result: the same match again, or back to the
// title screen.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CRematchMenu : public CButtonMenu {
public:
    enum { BUTTON_AGAIN, BUTTON_MENUS, BUTTON_COUNT };
    enum { TEXT_TITLE = 1484 };
    explicit CRematchMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override { m_nHeld = -1; }
    void Update() override;
    void Paint(CGraphics* g) override;
    // Under the title: the teams and the score of the match just played.
    void PaintResult(CGraphics* g);
    static Button GetButton(int i);
    void Rematch();
    void BackToMenus();
};
