// Menu 60: the search for an online match. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the search for an online match; the online lobby menus work.
class CMPSearchConditionMenu : public CUnbuiltMenu {
public:
    explicit CMPSearchConditionMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 60, "CMPSearchConditionMenu") {}
};
