// Menu 121: a season's results. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: a season's results; the career records and season results work.
class CGameSeasonResultsMenu : public CUnbuiltMenu {
public:
    explicit CGameSeasonResultsMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 121, "CGameSeasonResultsMenu") {}
};
