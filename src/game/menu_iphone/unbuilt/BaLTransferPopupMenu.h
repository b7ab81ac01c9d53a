// Menu 95: a transfer offer to the hero. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: a transfer offer to the hero; the single-player career growth and transfer work.
class CBaLTransferPopupMenu : public CUnbuiltMenu {
public:
    explicit CBaLTransferPopupMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 95, "CBaLTransferPopupMenu") {}
};
