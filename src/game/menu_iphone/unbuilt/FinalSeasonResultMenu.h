// Menu 117: the career's final season. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the career's final season; the career records and season results work.
class CFinalSeasonResultMenu : public CUnbuiltMenu {
public:
    explicit CFinalSeasonResultMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 117, "CFinalSeasonResultMenu") {}
};
