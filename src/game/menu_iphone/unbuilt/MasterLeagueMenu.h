// Menu 79: the hub of the club career. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hub of the club career; the club career hub work.
class CMasterLeagueMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 79, "CMasterLeagueMenu") {}
};
