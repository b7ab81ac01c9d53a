// Menu 83: the release of a player. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the release of a player; the club career transfer work.
class CMasterLeagueReleaseMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueReleaseMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 83, "CMasterLeagueReleaseMenu") {}
};
