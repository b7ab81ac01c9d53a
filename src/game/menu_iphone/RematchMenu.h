// After full time (menu 49): the same match again, or back to the title screen.
#pragma once
#include "game/menu_iphone/Menu.h"

class CRematchMenu : public CMenu {
public:
    enum { BUTTON_AGAIN, BUTTON_MENUS, BUTTON_COUNT };
    explicit CRematchMenu(CMenuFactory* factory) : CMenu(factory) {}
    void OnEnter() override { m_nHeld = -1; }
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetButton(int i);
    void Rematch();
    void BackToMenus();
};
