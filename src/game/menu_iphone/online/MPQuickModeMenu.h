// Menu 62: waiting for the automatic match to pair the user with another.
#pragma once
#include "game/menu_iphone/online/LobbyMenu.h"

class CMPQuickModeMenu : public CLobbyMenu {
public:
    enum { TEXT_SEARCHING = 1792 };

    explicit CMPQuickModeMenu(CMenuFactory* factory) : CLobbyMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void GoBack() override;
    // Nothing to choose: the lobby pairs.
    void GoNext() override {}
    void DrawItems(CGraphics* g) override { DrawRequestBox(g, TEXT_SEARCHING); }
    // The wait can always be cancelled.
    bool AcceptsInput() const override { return true; }
};
