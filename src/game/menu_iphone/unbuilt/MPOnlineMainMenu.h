// Menu 57: the online main menu. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online main menu; the online lobby menus work.
class CMPOnlineMainMenu : public CUnbuiltMenu {
public:
    explicit CMPOnlineMainMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 57, "CMPOnlineMainMenu") {}
};
