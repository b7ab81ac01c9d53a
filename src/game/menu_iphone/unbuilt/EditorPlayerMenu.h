// Menu 111: the editor's player. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's player; the team editor work.
class CEditorPlayerMenu : public CUnbuiltMenu {
public:
    explicit CEditorPlayerMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 111, "CEditorPlayerMenu") {}
};
