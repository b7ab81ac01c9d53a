// Menu 17: the groups drawn by hand. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the groups drawn by hand; the manual group menu work.
class CManualGroupMenu : public CUnbuiltMenu {
public:
    explicit CManualGroupMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 17, "CManualGroupMenu") {}
};
