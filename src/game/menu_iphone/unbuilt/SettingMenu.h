// Menu 3: the match settings. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the match settings; the friendly-match menus work.
class CSettingMenu : public CUnbuiltMenu {
public:
    explicit CSettingMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 3, "CSettingMenu") {}
};
