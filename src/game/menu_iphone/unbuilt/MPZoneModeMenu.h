// Menu 52: the online zone choice. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online zone choice; the online information menus work.
class CMPZoneModeMenu : public CUnbuiltMenu {
public:
    explicit CMPZoneModeMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 52, "CMPZoneModeMenu") {}
};
