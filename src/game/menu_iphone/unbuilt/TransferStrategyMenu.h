// Menu 71: the editor's strategy. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's strategy; the team editor work.
class CTransferStrategyMenu : public CUnbuiltMenu {
public:
    explicit CTransferStrategyMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 71, "CTransferStrategyMenu") {}
};
