// Menu 9: the positions of the players in the formation. Until its screen is built it says so and leads back to the
// menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the positions of the players in the formation; the strategy menus work.
class CStrategyTuningMenu : public CUnbuiltMenu {
public:
    explicit CStrategyTuningMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 9, "CStrategyTuningMenu") {}
};
