// Menu 19: the hub of a cup or league. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hub of a cup or league; the cup and league hub work.
class CCupLeagueMainMenu : public CUnbuiltMenu {
public:
    explicit CCupLeagueMainMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 19, "CCupLeagueMainMenu") {}
};
