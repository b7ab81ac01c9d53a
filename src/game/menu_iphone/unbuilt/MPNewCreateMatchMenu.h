// Menu 59: the creation of an online match. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the creation of an online match; the online lobby menus work.
class CMPNewCreateMatchMenu : public CUnbuiltMenu {
public:
    explicit CMPNewCreateMatchMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 59, "CMPNewCreateMatchMenu") {}
};
