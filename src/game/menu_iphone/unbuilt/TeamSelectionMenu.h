// Menu 4: the team selection. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the team selection; the friendly-match menus work.
class CTeamSelectionMenu : public CUnbuiltMenu {
public:
    explicit CTeamSelectionMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 4, "CTeamSelectionMenu") {}
};
