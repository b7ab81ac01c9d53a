// Menu 36: the calendar of the game's own league. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the calendar of the game's own league; the product league menus work.
class CKVLeagueCalendarMenu : public CUnbuiltMenu {
public:
    explicit CKVLeagueCalendarMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 36, "CKVLeagueCalendarMenu") {}
};
