// Menu 38: the standing of the game's own league. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the standing of the game's own league; the product league menus work.
class CKVLeagueStateMenu : public CUnbuiltMenu {
public:
    explicit CKVLeagueStateMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 38, "CKVLeagueStateMenu") {}
};
