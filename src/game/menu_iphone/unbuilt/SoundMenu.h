// Menu 39: the first-run sound question, which no state asks. Until its screen is built it says so and leads back to
// the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// No effect on this device: nothing in the game opens menu 39; it exists so that every id has its menu.
class CSoundMenu : public CUnbuiltMenu {
public:
    explicit CSoundMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 39, "CSoundMenu") {}
};
