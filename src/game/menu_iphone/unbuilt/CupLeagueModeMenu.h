// Menu 12: the choice of a cup or league. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the choice of a cup or league; the cup and league set-up work.
class CCupLeagueModeMenu : public CUnbuiltMenu {
public:
    explicit CCupLeagueModeMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 12, "CCupLeagueModeMenu") {}
};
