// Menu 74: the editor's transfer of a player. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's transfer of a player; the team editor work.
class CTransferTransMenu : public CUnbuiltMenu {
public:
    explicit CTransferTransMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 74, "CTransferTransMenu") {}
};
