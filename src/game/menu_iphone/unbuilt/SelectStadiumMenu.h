// Menu 106: the stadium, weather and time of day. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the stadium, weather and time of day; the friendly-match menus work.
class CSelectStadiumMenu : public CUnbuiltMenu {
public:
    explicit CSelectStadiumMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 106, "CSelectStadiumMenu") {}
};
