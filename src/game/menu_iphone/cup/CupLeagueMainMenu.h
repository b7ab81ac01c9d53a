// The cup and league hub (menu 19): the next match, the tables or the tree, the scorers, the settings,
// save and quit, with the next fixture, the round, the user's standing and a panel that scrolls the
// standings, the coming fixtures, the user's results and the top players, a different panel each visit.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/TeamSortItem.h"
#include "game/ai/CupAndLeague/_OnePlayerScore.h"
#include "game/menu_iphone/Menu.h"

class IMatchRuler;

class CCupLeagueMainMenu : public CMenu {
public:
    enum { ROWS = 6, PANELS = 6, ROW_NEXT = 0, ROW_TABLES = 1, ROW_SCORERS = 2, ROW_SETTINGS = 3 };
    enum { ROW_SAVE = 4, ROW_QUIT = 5, SCROLL_START = 275, LINE = 20 };
    // The panel zone the finger scrolls, and the hidden corner of the debug menu.
    enum { ZONE_X = 195, ZONE_Y = 120, ZONE_W = 265, ZONE_H = 160, CORNER = 440, CORNER_SIZE = 40 };
    static const int kCupRowText[ROWS];
    static const int kLeagueRowText[ROWS];

    explicit CCupLeagueMainMenu(CMenuFactory* factory) : CMenu(factory) {}
    void Update() override;
    void UpdateTouchpad() override;
    // Ready at once: the hub draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveLeft() override;
    // The rows act through GoNext; there is no way back but the rows.
    void OnItemPressed() override {}
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, m_nTitleText); }
    void DrawItems(CGraphics* g) override;
    void DrawNextMatch(CGraphics* g);
    void DrawInfoZone(CGraphics* g);
    void DrawScoreInfo(CGraphics* g);
    void DrawNextMatchInfo(CGraphics* g);
    void DrawLastResultInfo(CGraphics* g);
    void DrawStrikersInfo(CGraphics* g);
    void DrawAssistsInfo(CGraphics* g);
    void DrawBestplayersInfo(CGraphics* g);
    // The standings panel shows in a league or a cup's group phase only.
    bool ShowsStandings() const;
    // The debug menu's entries (Left and the top-right corner) are there unless the build leaves them out.
    static bool DebugEntries();
    bool IsLeague() const;
    // The next match into the match device's set-up: both teams, the home stadium, the competition's
    // weather, time of day and ball; fresh starts from the set-up's defaults.
    static void SetUpMatch(CGame* game, IMatchRuler* r, int home, int away, bool fresh);

    IMatchRuler* m_pRuler = nullptr;
    int m_nTitleText = 1628;
    std::vector<TeamSortItem> m_Standings;
    std::vector<_OnePlayerScore> m_Players[3];
    int m_nPanel = 0;
    int m_nScroll = SCROLL_START;
    bool m_bOver = false;
    int m_nRankingRound = 0;
    bool m_bDragging = false;
    int m_nDragY = 0;

private:
    // A top-player panel: list 0 goals, 1 assists, 2 ratings.
    void DrawPlayers(CGraphics* g, int kind, int heading);
    // One panel line of text at the panel's scroll position.
    void PanelLine(CGraphics* g, int line, const char* left, const char* right, unsigned colour);
    int m_nPanelLines = 0;
};
