// Menu 110: the editor's team. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's team; the team editor work.
class CEditorTeamMenu : public CUnbuiltMenu {
public:
    explicit CEditorTeamMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 110, "CEditorTeamMenu") {}
};
