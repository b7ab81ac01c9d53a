// Menu 103: the hero's offers. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's offers; the single-player career growth and transfer work.
class CBaLViewOfferMenu : public CUnbuiltMenu {
public:
    explicit CBaLViewOfferMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 103, "CBaLViewOfferMenu") {}
};
