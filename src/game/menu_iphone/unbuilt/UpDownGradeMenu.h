// Menu 119: the promotion or relegation. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the promotion or relegation; the club career hub work.
class CUpDownGradeMenu : public CUnbuiltMenu {
public:
    explicit CUpDownGradeMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 119, "CUpDownGradeMenu") {}
};
