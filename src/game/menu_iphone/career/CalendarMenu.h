// Menu 81: a career's season calendar, four weeks of two match days at a time, with the club's
// standing on the left and the details of the chosen day below.
#pragma once
#include <string>
#include <vector>
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/career/StepDrag.h"

class CMasterLeagueCalendarMenu : public CMainMenu {
public:
    enum { WEEKS_SHOWN = 4, LAST_FIRST_WEEK = 48, LAST_WEEK = 51, CELLS = 8, TEXT_TITLE = 1639 };
    enum { GRID_X = 201, GRID_Y = 73, GRID_W = 256, GRID_H = 131 };

    explicit CMasterLeagueCalendarMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void UpdateTouchpad() override;
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    // Up shows a later week, the press (and page up, the top arrow) an earlier one.
    void OnItemMoveUp() override;
    void OnItemPressed() override;
    void OnItemPageUp() override { OnItemPressed(); }
    // The day of the cell the selection moves onto.
    void OnItemMoveDown() override;
    void GoBack() override;
    // Nothing to confirm: the screen only shows.
    void GoNext() override {}
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // Chooses the day of a cell (0-7) of the weeks shown.
    void SelectCell(int cell);

    CComposeMatchRuler* m_pCareer = nullptr;
    std::vector<CalendarItem> m_Items;
    MatchDate m_CurDate, m_SelDate;
    int m_nFirstWeek = 0;
    int m_nMyTeam = -1;
    bool m_bGradeB = false;
    int m_nRanking = 0;
    CalendarItem m_SelItem;
    std::string m_Season;
    int m_nFrame = 0;

private:
    const CalendarItem* ItemAt(int week, int day) const;
    void DrawCell(CGraphics* g, int cell);
    void DrawDetail(CGraphics* g);
    CStepDrag m_Drag;
};
