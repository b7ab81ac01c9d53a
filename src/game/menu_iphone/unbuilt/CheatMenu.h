// Menu 21: a cheat screen nothing opens. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// No effect on this device: nothing in the game opens menu 21; it exists so that every id has its menu.
class CCheatMenu : public CUnbuiltMenu {
public:
    explicit CCheatMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 21, "CCheatMenu") {}
};
