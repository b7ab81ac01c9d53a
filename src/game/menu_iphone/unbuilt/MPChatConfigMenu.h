// Menu 66: the online chat settings. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the online chat settings; the online information menus work.
class CMPChatConfigMenu : public CUnbuiltMenu {
public:
    explicit CMPChatConfigMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 66, "CMPChatConfigMenu") {}
};
