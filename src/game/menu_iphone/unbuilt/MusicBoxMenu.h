// Menu 124: a music box nothing opens. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// No effect on this device: nothing in the game opens menu 124; it exists so that every id has its menu.
class CMusicBoxMenu : public CUnbuiltMenu {
public:
    explicit CMusicBoxMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 124, "CMusicBoxMenu") {}
};
