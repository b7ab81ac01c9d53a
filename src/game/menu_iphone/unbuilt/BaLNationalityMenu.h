// Menu 125: the hero's nationality. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's nationality; the single-player career creation work.
class CBaLNationalityMenu : public CUnbuiltMenu {
public:
    explicit CBaLNationalityMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 125, "CBaLNationalityMenu") {}
};
