// Menu 50: the multiplayer menu. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the multiplayer menu; the local multiplayer menus work.
class CMPMenu : public CUnbuiltMenu {
public:
    explicit CMPMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 50, "CMPMenu") {}
};
