// Menu 47: the team choice of a local match. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the team choice of a local match; the local multiplayer menus work.
class CMPTeamSelectionMenu : public CUnbuiltMenu {
public:
    explicit CMPTeamSelectionMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 47, "CMPTeamSelectionMenu") {}
};
