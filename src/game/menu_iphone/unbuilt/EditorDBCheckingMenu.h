// Menu 115: the check for a newer database. Until its screen is built it says so and leads back to the menu it came
// from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the check for a newer database; the database update work.
class CEditorDBCheckingMenu : public CUnbuiltMenu {
public:
    explicit CEditorDBCheckingMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 115, "CEditorDBCheckingMenu") {}
};
