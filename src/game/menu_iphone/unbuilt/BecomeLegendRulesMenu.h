// Menu 86: the single-player career's rules. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the single-player career's rules; the single-player career creation work.
class CBecomeLegendRulesMenu : public CUnbuiltMenu {
public:
    explicit CBecomeLegendRulesMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 86, "CBecomeLegendRulesMenu") {}
};
