// Menu 30: the knock-out tree of a cup. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the knock-out tree of a cup; the cup and league hub work.
class CTeamTreeMenu : public CUnbuiltMenu {
public:
    explicit CTeamTreeMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 30, "CTeamTreeMenu") {}
};
