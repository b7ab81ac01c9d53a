// Menu 15: a match settings screen nothing opens. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// No effect on this device: nothing in the game opens menu 15; it exists so that every id has its menu.
class CMatchSettingsMenu : public CUnbuiltMenu {
public:
    explicit CMatchSettingsMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 15, "CMatchSettingsMenu") {}
};
