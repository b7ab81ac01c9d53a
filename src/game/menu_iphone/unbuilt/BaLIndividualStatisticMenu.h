// Menu 127: the hero's records. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's records; the career records and season results work.
class CBaLIndividualStatisticMenu : public CUnbuiltMenu {
public:
    explicit CBaLIndividualStatisticMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 127, "CBaLIndividualStatisticMenu") {}
};
