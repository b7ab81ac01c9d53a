// Menu 75: the editor's empty team. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's empty team; the editor line-up work.
class CTransferEmptyTeamMenu : public CUnbuiltMenu {
public:
    explicit CTransferEmptyTeamMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 75, "CTransferEmptyTeamMenu") {}
};
