// Menu 31: the end of a lost competition. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the end of a lost competition; the competition result screens work.
class CGameOverMenu : public CUnbuiltMenu {
public:
    explicit CGameOverMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 31, "CGameOverMenu") {}
};
