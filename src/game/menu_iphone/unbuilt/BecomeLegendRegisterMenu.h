// Menu 87: the hero's name. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's name; the single-player career creation work.
class CBecomeLegendRegisterMenu : public CUnbuiltMenu {
public:
    explicit CBecomeLegendRegisterMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 87, "CBecomeLegendRegisterMenu") {}
};
