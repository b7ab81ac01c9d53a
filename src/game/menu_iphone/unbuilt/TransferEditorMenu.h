// Menu 68: the editor's transfers. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the editor's transfers; the team editor work.
class CTransferEditorMenu : public CUnbuiltMenu {
public:
    explicit CTransferEditorMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 68, "CTransferEditorMenu") {}
};
