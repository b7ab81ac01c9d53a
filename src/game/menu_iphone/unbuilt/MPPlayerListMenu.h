// Menu 45: the players of a local match. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the players of a local match; the local multiplayer menus work.
class CMPPlayerListMenu : public CUnbuiltMenu {
public:
    explicit CMPPlayerListMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 45, "CMPPlayerListMenu") {}
};
