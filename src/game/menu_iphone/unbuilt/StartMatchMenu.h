// Menu 5: the start of a match. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the start of a match; the friendly-match menus work.
class CStartMatchMenu : public CUnbuiltMenu {
public:
    explicit CStartMatchMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 5, "CStartMatchMenu") {}
};
