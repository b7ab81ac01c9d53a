// Menu 54: the online rooms. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online rooms; the online lobby menus work.
class CMPRoomListMenu : public CUnbuiltMenu {
public:
    explicit CMPRoomListMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 54, "CMPRoomListMenu") {}
};
