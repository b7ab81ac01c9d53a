// Menu 78: the club career's squad. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the club career's squad; the career information screens work.
class CMasterLeagueMyTeamInfoMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueMyTeamInfoMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 78, "CMasterLeagueMyTeamInfoMenu") {}
};
