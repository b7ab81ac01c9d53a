// Menu 7: the line-up editor with its substitutions. Until its screen is built it says so and leads back to the menu it
// came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the line-up editor with its substitutions; the line-up editors work.
class CFormationMenu : public CUnbuiltMenu {
public:
    explicit CFormationMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 7, "CFormationMenu") {}
};
