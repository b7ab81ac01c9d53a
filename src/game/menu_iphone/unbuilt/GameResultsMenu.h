// Menu 120: a competition's results. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: a competition's results; the competition result screens work.
class CGameResultsMenu : public CUnbuiltMenu {
public:
    explicit CGameResultsMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 120, "CGameResultsMenu") {}
};
