// Menu 27: the question on leaving a match. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the question on leaving a match; the friendly-match menus work.
class CEndMatchMenu : public CUnbuiltMenu {
public:
    explicit CEndMatchMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 27, "CEndMatchMenu") {}
};
