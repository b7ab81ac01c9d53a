// Menu 99: the hero's growth popup. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's growth popup; the single-player career growth and transfer work.
class CBaLGrowthPopupMenu : public CUnbuiltMenu {
public:
    explicit CBaLGrowthPopupMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 99, "CBaLGrowthPopupMenu") {}
};
