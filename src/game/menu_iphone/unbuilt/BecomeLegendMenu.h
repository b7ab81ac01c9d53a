// Menu 93: the hub of the single-player career. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hub of the single-player career; the single-player career hub work.
class CBecomeLegendMenu : public CUnbuiltMenu {
public:
    explicit CBecomeLegendMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 93, "CBecomeLegendMenu") {}
};
