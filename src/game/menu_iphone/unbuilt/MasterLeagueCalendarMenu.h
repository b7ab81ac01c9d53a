// Menu 81: the club career's calendar. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the club career's calendar; the career information screens work.
class CMasterLeagueCalendarMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueCalendarMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 81, "CMasterLeagueCalendarMenu") {}
};
