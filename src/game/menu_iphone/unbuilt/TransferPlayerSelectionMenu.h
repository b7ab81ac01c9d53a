// Menu 69: the editor's player choice. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's player choice; the editor line-up work.
class CTransferPlayerSelectionMenu : public CUnbuiltMenu {
public:
    explicit CTransferPlayerSelectionMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 69, "CTransferPlayerSelectionMenu") {}
};
