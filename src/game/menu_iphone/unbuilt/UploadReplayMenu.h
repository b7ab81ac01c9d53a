// Menu 105: the upload of a replay. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the upload of a replay; the upload, news and promotion menus work.
class CUploadReplayMenu : public CUnbuiltMenu {
public:
    explicit CUploadReplayMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 105, "CUploadReplayMenu") {}
};
