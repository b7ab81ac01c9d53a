// Menu 122: a replay's rating. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: a replay's rating; the replay menus work.
class CSetReplayRankingMenu : public CUnbuiltMenu {
public:
    explicit CSetReplayRankingMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 122, "CSetReplayRankingMenu") {}
};
