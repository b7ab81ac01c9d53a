// The game's own league: its rules (menu 42), its hub (35), the user's fixtures (36), an empty state
// menu (38) and a yes/no question (43); the last two are opened by nothing.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/MatchResult.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/cup/RoundMenus.h"

class CKVLeagueRuler;

class CKVRuleMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1638, TEXT_RULES = 1207, LAYOUT_W = 312, DRAW_W = 302, LINE = 16, GAP = 128, START = 150 };
    explicit CKVRuleMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // words only
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // One frame of the crawl: up a pixel, and the second copy takes the first's place once it has gone.
    void Crawl();

    int m_nOffset = START;
    int m_nLines = 1;
    ListScroll m_Touch;
};

class CKVLeagueMainMenu : public CMenu {
public:
    enum { ITEMS = 5, ITEM_PLAY = 0, ITEM_CALENDAR = 1, ITEM_STATISTICS = 2, ITEM_CHANGE = 3, ITEM_QUIT = 4 };
    enum { TEXT_TITLE = 1638, SCROLL_START = 275, LINE = 20, KITS = 2, CALENDAR = 36, STATISTICS = 25 };
    static const int kItemText[ITEMS];
    explicit CKVLeagueMainMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The items the round shows, in row order: change club only every fifth round, statistics once a
    // round has been played.
    static std::vector<int> Items(int round);
    int ItemOfRow(int row) const;
    int Round() const;

    int m_nZone = 0;
    int m_nScroll = SCROLL_START;
};

class CKVLeagueCalendarMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1639, ROW = 34, TOP = 45, BOTTOM = -5804 };
    explicit CKVLeagueCalendarMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    // Nothing to free: the fixtures are copied on entry.
    void OnExit() override {}
    void OnItemPressed() override { GoBack(); }
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    std::vector<MatchResult> m_Fixtures;
    int m_nScroll = TOP;
    ListScroll m_Touch;
};

// Opened by nothing: every operation is empty.
class CKVLeagueStateMenu : public CMenu {
public:
    explicit CKVLeagueStateMenu(CMenuFactory* factory) : CMenu(factory) {}
    // No effect on this device: the state menu has nothing to load, show or do.
    int Load() override { return 1; }
    // No effect on this device: the state menu has nothing to set up.
    void OnEnter() override {}
    // No effect on this device: the state menu has nothing to free.
    void OnExit() override {}
    // No effect on this device: the state menu has nothing to press.
    void OnItemPressed() override {}
    // No effect on this device: the state menu goes nowhere.
    void GoBack() override {}
    // No effect on this device: the state menu goes nowhere.
    void GoNext() override {}
    // No effect on this device: the state menu draws nothing.
    void DrawTitle(CGraphics*) override {}
    // No effect on this device: the state menu draws nothing.
    void DrawItems(CGraphics*) override {}
};

// A yes/no question before the league's hub; opened by nothing, and either answer leads to the hub.
class CSubmitConfirmMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1285, TEXT_QUESTION = 1216, TEXT_YES = 238, TEXT_NO = 239, ITEM_YES = 0, ITEM_NO = 1 };
    explicit CSubmitConfirmMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // words and panels
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
};
