// Menu 102: the club career's transfer result. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the club career's transfer result; the club career transfer work.
class CMasterLeagueTransResultMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueTransResultMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 102, "CMasterLeagueTransResultMenu") {}
};
