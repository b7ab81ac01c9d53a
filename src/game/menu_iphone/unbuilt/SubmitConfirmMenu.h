// Menu 43: the submission of the league's points. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the submission of the league's points; the product league menus work.
class CSubmitConfirmMenu : public CUnbuiltMenu {
public:
    explicit CSubmitConfirmMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 43, "CSubmitConfirmMenu") {}
};
