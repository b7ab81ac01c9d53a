// Menu 82: a standings table, or the group tables page by page, of the cups and leagues and of each
// competition of both careers; which one follows the competition played and the purpose value.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/TeamSortItem.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/career/StepDrag.h"

class IMatchRuler;

class CMasterLeagueTeamRankMenu : public CMenu {
public:
    enum { ROWS_SHOWN = 4, ROW_Y = 114, ROW_STEP = 30, TOUCH_GROUPED = 0, TOUCH_TABLE = 1 };
    enum { OWN_RULER = -1, GROUPED_NO = 0, GROUPED_YES = 1, GROUPED_AS_RULER = 2 };
    // Where a table comes from: the competition of the career (or the competition's own ruler), the
    // title, whether it is grouped, and whether the user's side is his national team.
    struct Source {
        int competition;
        int title;
        int grouped;
        bool national;
    };
    static Source SourceOf(int type, int purpose);

    explicit CMasterLeagueTeamRankMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    // Ready at once: it draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    // Ungrouped: one row further down or back. Grouped: the next or previous group, round.
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    // Nothing to confirm: the screen only shows.
    void GoNext() override {}
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, m_nTitle); }
    void DrawItems(CGraphics* g) override;
    void DrawTeamDetail(CGraphics* g, int row, int x, int y, int place);
    // The rows of a table into the menu (the table's pages are groups of four).
    void SetRows(const std::vector<TeamSortItem>& rows, int count, bool grouped);

    std::vector<TeamSortItem> m_Rows;
    int m_nTeamCount = 0;
    bool m_bGrouped = false;
    int m_nPage = 0, m_nPages = 0;
    int m_nFirstRow = 0;
    int m_nTitle = 1878;
    int m_nMyTeam = -1;
    int m_nLeagueType = 6;

private:
    CStepDrag m_Drag;
};
