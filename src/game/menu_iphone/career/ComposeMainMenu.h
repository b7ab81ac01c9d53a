// The home screen both careers share: a column of buttons on the left, the user's club on top, a
// scrolling information zone on the right that shows a different page each visit, a next-match box,
// and small panels (CMiniMenu) that take the button column's place while they are open. The hubs
// derive from CComposeMainMenu and fill its rows, pages and actions; both read the career's compose
// ruler.
#pragma once
#include <string>
#include <vector>
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/MatchResult.h"
#include "game/ai/CupAndLeague/TeamSortItem.h"
#include "game/ai/CupAndLeague/_OnePlayerScore.h"
#include "game/menu_iphone/Menu.h"

class CComposeMainMenu;
class CComposeMatchRuler;
class CGame;
class IMatchRuler;

// A panel of rows over the hub's button column, with one more row drawn below its own: back. A panel
// may open one nested panel, which hides its rows until it closes.
class CMiniMenu {
public:
    CMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    // Closes the nested panel and gives the owner back the disabled row it had when this one opened.
    virtual ~CMiniMenu();
    // The action of one of this panel's rows.
    virtual void GoNext(int item) = 0;
    // Closes the nested panel; 0.
    virtual int GoBack();

    // The row's action in the deepest open panel.
    void DoGoNext(int item);
    int GetMenuItemCount() const;
    // The row texts of the deepest open panel.
    std::vector<int> StrIds() const;
    bool InSubMenu() const { return m_pSubMenu != nullptr; }
    // Replaces the nested panel (the panel takes it over).
    void OpenSubMenu(CMiniMenu* sub);

    CComposeMainMenu* m_pOwner;
    CMenuFactory* m_pFactory;
    std::vector<int> m_ItemTextIds;
    CMiniMenu* m_pSubMenu = nullptr;
    int m_nSavedDisabledItem;

private:
    CMiniMenu(const CMiniMenu&) = delete;
    CMiniMenu& operator=(const CMiniMenu&) = delete;
};

class CComposeMainMenu : public CMenu {
public:
    enum { ITEMS = 8, NO_DISABLED_ITEM = -2, NO_DISABLED_TEXT = -1, PAGES = 6, ZONE_START = 275 };
    enum { ROW_X = 20, ROW_Y = 88, ROW_STEP = 26, BACK_ROW_TEXT = 1108, NO_MATCH_TEXT = 1402 };
    // The information zone's box, the region the finger drags it in, and the debug menu's corner.
    enum { ZONE_X = 201, ZONE_Y = 147, ZONE_W = 254, ZONE_H = 126 };
    enum { DRAG_X = 195, DRAG_Y = 120, DRAG_W = 265, DRAG_H = 160, CORNER_X = 440, CORNER_SIZE = 40 };
    enum { DEBUG_MENU = 118, ZONE_LINE = 20 };
    // Row and panel sounds.
    enum { SFX_ROW = 784, SFX_BACK = 782 };

    explicit CComposeMainMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CComposeMainMenu() override;

    void UpdateTouchpad() override;
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    // A press acts through GoNext.
    void OnItemPressed() override {}
    // The hubs decide their own way back.
    void GoBack() override {}
    void GoNext() override;
    // The hubs draw their own title.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;

    // The hub's slots: the action of its own row m_nCurItem, its drawing after the buttons, and the
    // information zone's pages 0, 1, 3, 4 and 5 (page 2 is the last results, drawn here).
    virtual void DoGoNext() = 0;
    virtual void DoDrawItems(CGraphics* g) = 0;
    virtual void DrawScoreInfo(CGraphics* g) = 0;
    virtual void DrawNextMatchInfo(CGraphics* g) = 0;
    virtual void DrawStrikersInfo(CGraphics* g) = 0;
    virtual void DrawAssistsInfo(CGraphics* g) = 0;
    virtual void DrawBestplayersInfo(CGraphics* g) = 0;
    virtual void DrawNextMatch(CGraphics* g);

    void DrawButton(CGraphics* g, int row, int text);
    void DrawPressedButton(CGraphics* g, int row, int text);
    void DrawInfoZone(CGraphics* g);
    void DrawLastResultInfo(CGraphics* g);
    // The user's next fixture from today on into m_NextMatch and m_nNextMatchType.
    void GetNextMatch();
    // The coming match of the career into the factory's team records and the match device's set-up.
    void InitNewMatchInfo();
    static void InitNewMatchInfo(CGame* game, CMenuFactory* factory, CComposeMatchRuler* ruler);

    // The latest calendar index, from today down to 1, of a finished match of the user; 0 for none.
    static int LastResultIndex(const std::vector<CalendarItem>& items, int today);
    // The first calendar index from today (or the next day, when today's fixture is not unfinished)
    // with a match of the user; -1 for none.
    static int NextMatchIndex(const std::vector<CalendarItem>& items, int today);
    // Opens a panel over the button column (the hub takes it over); null closes the open one.
    void SetMiniMenu(CMiniMenu* panel);
    // The row count of the column shown: the hub's eight, or the open panel's plus its back row.
    int RowsShown() const;
    CComposeMatchRuler* Ruler() const;

    CMiniMenu* m_pMiniMenu = nullptr;
    int m_nItemTextIds[ITEMS] = {};
    int m_nDisabledTextId = NO_DISABLED_TEXT;
    int m_nDisabledItem = NO_DISABLED_ITEM;
    int m_nZoneScroll = 0;
    MatchResult m_NextMatch;
    unsigned char m_nNextMatchType = CCalendar::NO_MATCH;
    int m_nZonePage = 0;
    MatchDate m_LastResultDate;
    unsigned char m_bGradeB = 0;

protected:
    // One line of the information zone at the zone's scroll position, 20 pixels a line; the count of
    // lines drawn decides when the scroll starts again.
    void ZoneLine(CGraphics* g, int line, const char* left, const char* right, unsigned colour);
    // After the page: up a pixel a frame, and from the bottom again once its last line has gone.
    void ScrollZone();
    // The hub's own panel: the club box with a heading, the club's rank, the season and the week, then
    // the information zone (when the career is there) and the next-match box; the zone scrolls on.
    void DrawHubPanel(CGraphics* g, int heading, int ranking, const std::string& season, int week, bool zone);
    // The zone's pages both hubs draw alike: a table in its order (the user's club lit), a round's
    // fixtures, and the first `most` lines of a top-player list (kind 0 goals, 1 assists, 2 rating).
    void DrawTableZone(CGraphics* g, const std::vector<TeamSortItem>& table, int myTeam);
    void DrawRoundZone(CGraphics* g, const IMatchRuler::Round& round);
    void DrawPlayersZone(CGraphics* g, const std::vector<_OnePlayerScore>& players, int kind, int heading, int most);
    // "Group A" centred at (x, y).
    void GroupName(CGraphics* g, int group, int x, int y, unsigned colour);
    int m_nZoneLines = 0;
    bool m_bDragging = false;
    int m_nDragY = 0;
};
