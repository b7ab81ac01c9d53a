// Menu 48: the results of a competition's round. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the results of a competition's round; the cup and league hub work.
class CAllMatchResultMenu : public CUnbuiltMenu {
public:
    explicit CAllMatchResultMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 48, "CAllMatchResultMenu") {}
};
