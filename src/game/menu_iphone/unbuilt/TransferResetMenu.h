// Menu 76: the reset of the edited database. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the reset of the edited database; the team editor work.
class CTransferResetMenu : public CUnbuiltMenu {
public:
    explicit CTransferResetMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 76, "CTransferResetMenu") {}
};
