// Menu 112: the editor's team edit. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's team edit; the team editor work.
class CEditorTeamEditMenu : public CUnbuiltMenu {
public:
    explicit CEditorTeamEditMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 112, "CEditorTeamEditMenu") {}
};
