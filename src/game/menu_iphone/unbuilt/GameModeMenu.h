// Menu 11: the game modes. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the game modes; the friendly-match menus work.
class CGameModeMenu : public CUnbuiltMenu {
public:
    explicit CGameModeMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 11, "CGameModeMenu") {}
};
