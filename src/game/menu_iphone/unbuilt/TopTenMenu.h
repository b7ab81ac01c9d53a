// Menu 29: the ten best players of a competition. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the ten best players of a competition; the competition result screens work.
class CTopTenMenu : public CUnbuiltMenu {
public:
    explicit CTopTenMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 29, "CTopTenMenu") {}
};
