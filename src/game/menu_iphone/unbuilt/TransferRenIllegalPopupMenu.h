// Menu 77: the refusal of a name. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the refusal of a name; the team editor work.
class CTransferRenIllegalPopupMenu : public CUnbuiltMenu {
public:
    explicit CTransferRenIllegalPopupMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 77, "CTransferRenIllegalPopupMenu") {}
};
