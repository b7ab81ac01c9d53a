// Menu 2: the kits of a match. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the kits of a match; the friendly-match menus work.
class CStripSelectionMenu : public CUnbuiltMenu {
public:
    explicit CStripSelectionMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 2, "CStripSelectionMenu") {}
};
