// Menu 53: the online ranking. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online ranking; the online information menus work.
class CMPRankListMenu : public CUnbuiltMenu {
public:
    explicit CMPRankListMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 53, "CMPRankListMenu") {}
};
