// The careers' squads: menu 78, the user's club with each player's season figures season by season,
// and menu 114, the squad of any club of a competition, club by club in table order.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/PlayerGoalAssist.h"
#include "game/ai/CupAndLeague/TeamSortItem.h"
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/career/StepDrag.h"

class IMatchRuler;

// What both lists share: the rows of players with their line-up position, name and figures, and the
// drag that moves them.
class CCareerSquadMenu : public CMainMenu {
public:
    enum { LIST_X = 40, LIST_Y = 112, LIST_W = 400, LIST_H = 130 };
    explicit CCareerSquadMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void UpdateTouchpad() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // Nothing to confirm: the screen only shows.
    void GoNext() override {}
    // One row: place, position, name and the season's goals, assists and average rating.
    void DrawBestPlayerLine(int row, CGraphics* g, int x, int y, PlayerGoalAssist& line);
    // The line-up position of each player of the team: the formation's for its first eleven, the
    // player's own for the others.
    void LoadPositions(int team);
    // The first row shown, one step on or back within a list of count rows, visible at a time.
    static int StepFirstRow(int first, int step, int count, int visible);

    int m_nTeam = -1;
    std::vector<uint16_t> m_SquadIds;
    std::vector<int> m_Positions;

protected:
    CStepDrag m_Drag;
};

class CMasterLeagueMyTeamInfoMenu : public CCareerSquadMenu {
public:
    enum { ROWS_SHOWN = 6, ROW_Y = 122, ROW_STEP = 19, TEXT_TITLE = 1876, TOUCH_SEASONS = 0, TOUCH_FIRST_SEASON = 1 };
    explicit CMasterLeagueMyTeamInfoMenu(CMenuFactory* factory) : CCareerSquadMenu(factory) {}
    void OnEnter() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The records of a season, and in the single-player career the side of that season.
    void LoadSeason(int season);

    std::vector<PlayerGoalAssist> m_Records;
    int m_nSeason = 0, m_nSeasons = 0;
};

class CMasterLeagueTeamInfoMenu : public CCareerSquadMenu {
public:
    enum { ROWS_SHOWN = 5, ROW_Y = 141, ROW_STEP = 19, TEXT_TITLE = 1330 };
    explicit CMasterLeagueTeamInfoMenu(CMenuFactory* factory) : CCareerSquadMenu(factory) {}
    void OnEnter() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The club of the standings row shown and its players.
    void UpdatePlayerInfo();
    // The competition the purpose names (the current one otherwise).
    static IMatchRuler* RulerOf(int type, int purpose);

    IMatchRuler* m_pRuler = nullptr;
    std::vector<TeamSortItem> m_Standings;
    int m_nClubs = 0;
    int m_nClub = 0;
    std::vector<PlayerGoalAssist> m_Players;
};
