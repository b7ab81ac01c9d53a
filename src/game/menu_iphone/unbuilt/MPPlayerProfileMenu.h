// Menu 61: an online player profile. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: an online player profile; the online information menus work.
class CMPPlayerProfileMenu : public CUnbuiltMenu {
public:
    explicit CMPPlayerProfileMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 61, "CMPPlayerProfileMenu") {}
};
