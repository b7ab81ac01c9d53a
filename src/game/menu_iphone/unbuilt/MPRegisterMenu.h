// Menu 65: the online registration. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online registration; the online information menus work.
class CMPRegisterMenu : public CUnbuiltMenu {
public:
    explicit CMPRegisterMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 65, "CMPRegisterMenu") {}
};
