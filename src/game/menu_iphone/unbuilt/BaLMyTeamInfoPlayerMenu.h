// Menu 98: the hero's squad. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's squad; the single-player career growth and transfer work.
class CBaLMyTeamInfoPlayerMenu : public CUnbuiltMenu {
public:
    explicit CBaLMyTeamInfoPlayerMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 98, "CBaLMyTeamInfoPlayerMenu") {}
};
