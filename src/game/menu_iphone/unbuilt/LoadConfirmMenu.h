// Menu 14: the overwrite question. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the overwrite question; the friendly-match menus work.
class CLoadConfirmMenu : public CUnbuiltMenu {
public:
    explicit CLoadConfirmMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 14, "CLoadConfirmMenu") {}
};
