// Menu 18: the next match of a cup or league. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the next match of a cup or league; the cup and league hub work.
class CNextMatchMenu : public CUnbuiltMenu {
public:
    explicit CNextMatchMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 18, "CNextMatchMenu") {}
};
