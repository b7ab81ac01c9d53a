// Menu 34: the choice after a penalty game. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the choice after a penalty game; the friendly-match menus work.
class CPenaltyMenu : public CUnbuiltMenu {
public:
    explicit CPenaltyMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 34, "CPenaltyMenu") {}
};
