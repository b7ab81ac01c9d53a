// After full time (menu 49): the same match again, or back to the title screen.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CRematchMenu : public CButtonMenu {
public:
    enum { BUTTON_AGAIN, BUTTON_MENUS, BUTTON_COUNT };
    explicit CRematchMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override { m_nHeld = -1; }
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetButton(int i);
    void Rematch();
    void BackToMenus();
};
