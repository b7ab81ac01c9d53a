// Menu 101: the club career's transfer. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the club career's transfer; the club career transfer work.
class CMasterLeagueTransferInfoMenu : public CUnbuiltMenu {
public:
    explicit CMasterLeagueTransferInfoMenu(CMenuFactory* factory)
        : CUnbuiltMenu(factory, 101, "CMasterLeagueTransferInfoMenu") {}
};
