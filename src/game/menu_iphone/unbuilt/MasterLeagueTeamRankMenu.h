// Menu 82: the club career's standings. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the club career's standings; the career information screens work.
class CMasterLeagueTeamRankMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueTeamRankMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 82, "CMasterLeagueTeamRankMenu") {}
};
