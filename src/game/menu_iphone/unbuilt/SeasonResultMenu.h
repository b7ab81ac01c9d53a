// Menu 113: a season's result. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: a season's result; the career records and season results work.
class CSeasonResultMenu : public CUnbuiltMenu {
public:
    explicit CSeasonResultMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 113, "CSeasonResultMenu") {}
};
