// Menu 37: the ranking of the game's own league. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the ranking of the game's own league; the product league menus work.
class CKVLeagueRankingMenu : public CUnbuiltMenu {
public:
    explicit CKVLeagueRankingMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 37, "CKVLeagueRankingMenu") {}
};
