// Menu 92: the hero's first club offers. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's first club offers; the single-player career creation work.
class CBALOfferSelectionMenu : public CUnbuiltMenu {
public:
    explicit CBALOfferSelectionMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 92, "CBALOfferSelectionMenu") {}
};
