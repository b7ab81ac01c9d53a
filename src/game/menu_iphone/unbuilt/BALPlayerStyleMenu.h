// Menu 89: the hero's appearance. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's appearance; the single-player career creation work.
class CBALPlayerStyleMenu : public CUnbuiltMenu {
public:
    explicit CBALPlayerStyleMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 89, "CBALPlayerStyleMenu") {}
};
