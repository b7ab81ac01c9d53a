// Menu 128: the promotion of other games. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the promotion of other games; the upload, news and promotion menus work.
class CIGPMenu : public CUnbuiltMenu {
public:
    explicit CIGPMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 128, "CIGPMenu") {}
};
