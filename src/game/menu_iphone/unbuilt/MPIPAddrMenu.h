// Menu 56: the address of a network match. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the address of a network match; the online information menus work.
class CMPIPAddrMenu : public CUnbuiltMenu {
public:
    explicit CMPIPAddrMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 56, "CMPIPAddrMenu") {}
};
