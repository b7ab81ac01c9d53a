// Menu 100: the club's transfer value. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the club's transfer value; the club career transfer work.
class CMasterLeagueTeamValueMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueTeamValueMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 100, "CMasterLeagueTeamValueMenu") {}
};
