// The stored replays (menu 104): from a match's replay controls it stores the running replay in the
// first free slot; from the title screen it lists the stored ones to watch one.
#pragma once
#include "game/menu_iphone/Menu.h"

class CSelectReplayMenu : public CMenu {
public:
    explicit CSelectReplayMenu(CMenuFactory* factory) : CMenu(factory) {}
    void OnEnter() override { m_nHeld = -1; }
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetBackButton() { return {170, 268, 140, 36, 1108, nullptr}; }
    // Back where the menu was called from: the paused replay, or the title screen.
    void GoBack();
};
