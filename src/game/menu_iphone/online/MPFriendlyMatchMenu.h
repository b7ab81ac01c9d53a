// Menu 63: the room's creator with the partner who joined: start the match or remove the partner.
#pragma once
#include "game/menu_iphone/online/LobbyMenu.h"

class CMPFriendlyMatchMenu : public CLobbyMenu {
public:
    enum { ITEM_REMOVE = 0, ITEM_START = 1, TEXT_START = 1289, TEXT_REMOVE = 1779, MENU_CREATE = 59 };

    explicit CMPFriendlyMatchMenu(CMenuFactory* factory) : CLobbyMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void GoBack() override;
    void GoNext() override;
    void DrawItems(CGraphics* g) override;
};
