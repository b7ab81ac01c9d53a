// Menu 118: the career's debug menu. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the career's debug menu; the career debug menu work.
class CMLCheatMenu : public CUnbuiltMenu {
public:
    explicit CMLCheatMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 118, "CMLCheatMenu") {}
};
