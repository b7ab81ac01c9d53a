// Menu 33: an exit screen nothing opens. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// No effect on this device: nothing in the game opens menu 33; it exists so that every id has its menu.
class CExitMenu : public CUnbuiltMenu {
public:
    explicit CExitMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 33, "CExitMenu") {}
};
