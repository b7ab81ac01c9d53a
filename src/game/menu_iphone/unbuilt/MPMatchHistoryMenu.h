// Menu 58: the online match history. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online match history; the online information menus work.
class CMPMatchHistoryMenu : public CUnbuiltMenu {
public:
    explicit CMPMatchHistoryMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 58, "CMPMatchHistoryMenu") {}
};
