// Menu 44: the list of nearby devices. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the list of nearby devices; the local multiplayer menus work.
class CMPGroupListMenu : public CUnbuiltMenu {
public:
    explicit CMPGroupListMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 44, "CMPGroupListMenu") {}
};
