// Menu 46: the error of a local match. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the error of a local match; the local multiplayer menus work.
class CMPErrorMenu : public CUnbuiltMenu {
public:
    explicit CMPErrorMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 46, "CMPErrorMenu") {}
};
