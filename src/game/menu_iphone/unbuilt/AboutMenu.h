// Menu 32: the about page. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the about page; the friendly-match menus work.
class CAboutMenu : public CUnbuiltMenu {
public:
    explicit CAboutMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 32, "CAboutMenu") {}
};
