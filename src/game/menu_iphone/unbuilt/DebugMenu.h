// Menu 20: a debug screen nothing opens. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// No effect on this device: nothing in the game opens menu 20; it exists so that every id has its menu.
class CDebugMenu : public CUnbuiltMenu {
public:
    explicit CDebugMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 20, "CDebugMenu") {}
};
