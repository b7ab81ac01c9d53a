// Menu 42: the rules of the game's own league. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the rules of the game's own league; the product league menus work.
class CKVRuleMenu : public CUnbuiltMenu {
public:
    explicit CKVRuleMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 42, "CKVRuleMenu") {}
};
