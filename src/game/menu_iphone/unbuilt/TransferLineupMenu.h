// Menu 70: the editor's line-up. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's line-up; the editor line-up work.
class CTransferLineupMenu : public CUnbuiltMenu {
public:
    explicit CTransferLineupMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 70, "CTransferLineupMenu") {}
};
