// Menu 55: an online room. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: an online room; the online information menus work.
class CMPRoomMenu : public CUnbuiltMenu {
public:
    explicit CMPRoomMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 55, "CMPRoomMenu") {}
};
