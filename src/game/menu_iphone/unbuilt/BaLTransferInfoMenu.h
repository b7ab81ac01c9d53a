// Menu 97: the hero's transfer. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the hero's transfer; the single-player career growth and transfer work.
class CBaLTransferInfoMenu : public CUnbuiltMenu {
public:
    explicit CBaLTransferInfoMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 97, "CBaLTransferInfoMenu") {}
};
