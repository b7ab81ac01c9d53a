// Menu 13: the saved competition. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the saved competition; the friendly-match menus work.
class CLoadArchiveMenu : public CUnbuiltMenu {
public:
    explicit CLoadArchiveMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 13, "CLoadArchiveMenu") {}
};
