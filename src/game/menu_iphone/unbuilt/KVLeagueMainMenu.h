// Menu 35: the hub of the game's own league. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hub of the game's own league; the product league menus work.
class CKVLeagueMainMenu : public CUnbuiltMenu {
public:
    explicit CKVLeagueMainMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 35, "CKVLeagueMainMenu") {}
};
