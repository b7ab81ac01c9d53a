// Menu 23: the options. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the options; the options and first-run menus work.
class COptionsMenu : public CUnbuiltMenu {
public:
    explicit COptionsMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 23, "COptionsMenu") {}
};
