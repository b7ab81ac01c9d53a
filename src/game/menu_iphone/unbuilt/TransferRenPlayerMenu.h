// Menu 73: the renaming of a player. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the renaming of a player; the team editor work.
class CTransferRenPlayerMenu : public CUnbuiltMenu {
public:
    explicit CTransferRenPlayerMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 73, "CTransferRenPlayerMenu") {}
};
