// Menu 107: the confirmation questions. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the confirmation questions; the friendly-match menus work.
class CConfirmMenu : public CUnbuiltMenu {
public:
    explicit CConfirmMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 107, "CConfirmMenu") {}
};
