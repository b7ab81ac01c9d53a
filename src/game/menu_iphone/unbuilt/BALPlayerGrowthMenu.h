// Menu 94: the hero's growth. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's growth; the single-player career growth and transfer work.
class CBALPlayerGrowthMenu : public CUnbuiltMenu {
public:
    explicit CBALPlayerGrowthMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 94, "CBALPlayerGrowthMenu") {}
};
