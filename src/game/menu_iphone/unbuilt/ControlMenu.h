// Menu 28: a controls screen nothing opens. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// No effect on this device: nothing in the game opens menu 28; it exists so that every id has its menu.
class CControlMenu : public CUnbuiltMenu {
public:
    explicit CControlMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 28, "CControlMenu") {}
};
