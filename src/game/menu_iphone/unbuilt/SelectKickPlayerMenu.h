// Menu 8: the set-piece taker choice. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the set-piece taker choice; the line-up editors work.
class CSelectKickPlayerMenu : public CUnbuiltMenu {
public:
    explicit CSelectKickPlayerMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 8, "CSelectKickPlayerMenu") {}
};
