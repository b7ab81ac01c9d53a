// Menu 91: the hero's first league. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's first league; the single-player career creation work.
class CBALLeagueSelectionMenu : public CUnbuiltMenu {
public:
    explicit CBALLeagueSelectionMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 91, "CBALLeagueSelectionMenu") {}
};
