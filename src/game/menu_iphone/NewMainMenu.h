// The title screen (menu 0) and its two pages: a quick match, the game modes, the editor, quit, more
// and the options; on the second page the about page and the help, and the way back. The emblem leads
// to the other games, the news feed's line to the news.
#pragma once
#include "game/menu_iphone/Menu.h"

class CNewMainMenu : public CMenu {
public:
    enum { ITEMS = 18, BUTTONS = 4, ITEM_MORE = 4, ITEM_OPTIONS = 5, ITEM_BACK = 5, ITEM_OTHER_GAMES = 8 };
    // The news feed's line under the title, while the options have the feed on; it opens the feed.
    enum { ITEM_NEWS = 9, NEWS_X = 14, NEWS_Y = 96 };
    // The second page's multiplayer button sits in the third slot but answers as item 6: a tap on items
    // 2 to 4 just after a page flip only moves the cursor, which would swallow every tap on it.
    enum { ITEM_MULTIPLAYER = 6 };
    enum { TEXT_TITLE = 1640, TITLE_SIZE = 64, SLIDE_FRAMES = 6, FADE_FRAMES = 7 };
    // The four slanted buttons of each page (-1: none) and where each stands.
    static const int kButtonText[2][BUTTONS];
    static const int kButtonX[BUTTONS], kButtonY[BUTTONS];
    enum { BUTTON_W = 180, BUTTON_H = 42 };

    explicit CNewMainMenu(CMenuFactory* factory);
    void Update() override;
    // Ready at once: the title draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the title draws with the shared sprites.
    void OnExit() override {}
    void OnItemPageUp() override { Flip(); }
    void OnItemPageDown() override { Flip(); }
    void OnItemPressed() override { GoNext(); }
    // The title is the first screen: there is nothing to go back to.
    void GoBack() override {}
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // The title's title frame of a language (0 English .. 5 Japanese).
    static int TitleFrame(int language);

    int m_nPage = 0;
    int m_nFrame = 0;  // frames since entry
    int m_nTitleFrame = 12;
    char m_szTitle[TITLE_SIZE] = {};
    int m_nEntryFrame = 0;  // frames since the page came up: the buttons slide in
    int m_nBlinkFrame = 0;
    unsigned int m_nTouchBits = 0;

private:
    void Flip();
    void DrawButtons(CGraphics* g);
};
