// Menu 51: the online login. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online login; the online information menus work.
class CMPLoginMenu : public CUnbuiltMenu {
public:
    explicit CMPLoginMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 51, "CMPLoginMenu") {}
};
