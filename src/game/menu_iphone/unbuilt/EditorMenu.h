// Menu 109: the editor. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor; the team editor work.
class CEditorMenu : public CUnbuiltMenu {
public:
    explicit CEditorMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 109, "CEditorMenu") {}
};
