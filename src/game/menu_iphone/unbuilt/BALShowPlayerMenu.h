// Menu 90: the hero shown. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero shown; the single-player career creation work.
class CBALShowPlayerMenu : public CUnbuiltMenu {
public:
    explicit CBALShowPlayerMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 90, "CBALShowPlayerMenu") {}
};
