// Menu 10: the team tactics. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the team tactics; the strategy menus work.
class CStrategyTacticsMenu : public CUnbuiltMenu {
public:
    explicit CStrategyTacticsMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 10, "CStrategyTacticsMenu") {}
};
