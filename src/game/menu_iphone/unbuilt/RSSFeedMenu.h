// Menu 108: the news feed. Until its screen is built it says so and leads back to the menu it came from.
#pragma once
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"

// Not built yet: the news feed; the upload, news and promotion menus work.
class CRSSFeedMenu : public CUnbuiltMenu {
public:
    explicit CRSSFeedMenu(CMenuFactory* factory) : CUnbuiltMenu(factory, 108, "CRSSFeedMenu") {}
};
