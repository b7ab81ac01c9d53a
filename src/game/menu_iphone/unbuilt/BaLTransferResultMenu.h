// Menu 96: the result of the hero's transfer. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the result of the hero's transfer; the single-player career growth and transfer work.
class CBaLTransferResultMenu : public CUnbuiltMenu {
public:
    explicit CBaLTransferResultMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 96, "CBaLTransferResultMenu") {}
};
