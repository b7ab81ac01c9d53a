// Menu 88: the refusal of the hero's name. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the refusal of the hero's name; the single-player career creation work.
class CBecomeLegendIllegalPopupMenu : public CUnbuiltMenu {
public:
    explicit CBecomeLegendIllegalPopupMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 88, "CBecomeLegendIllegalPopupMenu") {}
};
