// Menu 123: a competition's settings. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: a competition's settings; the cup and league set-up work.
class CCupLeagueSettingsMenu : public CUnbuiltMenu {
public:
    explicit CCupLeagueSettingsMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 123, "CCupLeagueSettingsMenu") {}
};
