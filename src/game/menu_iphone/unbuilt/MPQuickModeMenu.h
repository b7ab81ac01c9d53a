// Menu 62: the online quick match. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online quick match; the online lobby menus work.
class CMPQuickModeMenu : public CUnbuiltMenu {
public:
    explicit CMPQuickModeMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 62, "CMPQuickModeMenu") {}
};
