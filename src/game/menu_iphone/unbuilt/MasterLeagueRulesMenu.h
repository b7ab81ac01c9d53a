// Menu 84: the club career's rules. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the club career's rules; the club career hub work.
class CMasterLeagueRulesMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueRulesMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 84, "CMasterLeagueRulesMenu") {}
};
