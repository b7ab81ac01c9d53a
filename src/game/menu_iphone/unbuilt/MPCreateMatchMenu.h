// Menu 64: the online match settings. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online match settings; the online information menus work.
class CMPCreateMatchMenu : public CUnbuiltMenu {
public:
    explicit CMPCreateMatchMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 64, "CMPCreateMatchMenu") {}
};
