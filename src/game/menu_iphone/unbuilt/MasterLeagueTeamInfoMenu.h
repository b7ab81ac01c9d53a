// Menu 114: another club's squad. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: another club's squad; the career information screens work.
class CMasterLeagueTeamInfoMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueTeamInfoMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 114, "CMasterLeagueTeamInfoMenu") {}
};
