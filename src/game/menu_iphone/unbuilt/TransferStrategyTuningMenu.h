// Menu 72: the editor's strategy tuning. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's strategy tuning; the team editor work.
class CTransferStrategyTuningMenu : public CUnbuiltMenu {
public:
    explicit CTransferStrategyTuningMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 72, "CTransferStrategyTuningMenu") {}
};
