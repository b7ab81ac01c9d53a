// Menu 116: the database update. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the database update; the database update work.
class CEditorDBUpdatingMenu : public CUnbuiltMenu {
public:
    explicit CEditorDBUpdatingMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 116, "CEditorDBUpdatingMenu") {}
};
