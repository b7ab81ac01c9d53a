// Menu 67: the online friends. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online friends; the online information menus work.
class CMPFriendListMenu : public CUnbuiltMenu {
public:
    explicit CMPFriendListMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 67, "CMPFriendListMenu") {}
};
