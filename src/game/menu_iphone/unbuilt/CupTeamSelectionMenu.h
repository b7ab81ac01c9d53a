// Menu 16: the shared team picker. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the shared team picker; the cup and league set-up work.
class CCupTeamSelectionMenu : public CUnbuiltMenu {
public:
    explicit CCupTeamSelectionMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 16, "CCupTeamSelectionMenu") {}
};
