// Menu 6: the strategy screen: formation and mentality. Until its screen is built it says so and leads back to the menu
// it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the strategy screen: formation and mentality; the strategy menus work.
class CStrategyMenu : public CUnbuiltMenu {
public:
    explicit CStrategyMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 6, "CStrategyMenu") {}
};
