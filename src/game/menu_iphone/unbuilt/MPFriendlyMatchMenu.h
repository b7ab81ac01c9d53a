// Menu 63: the online friendly match. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online friendly match; the online lobby menus work.
class CMPFriendlyMatchMenu : public CUnbuiltMenu {
public:
    explicit CMPFriendlyMatchMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 63, "CMPFriendlyMatchMenu") {}
};
