// Menu 24: the trophy cabinet. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the trophy cabinet; the trophy menus work.
class CTrophiesMenu : public CUnbuiltMenu {
public:
    explicit CTrophiesMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 24, "CTrophiesMenu") {}
};
