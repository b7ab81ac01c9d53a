// The club career's hub (menu 79): the next match day, the calendar, the club's panel (season
// results, records, trophies), the competitions' panel (standings, trees, top players, other clubs),
// the transfer panel while the window is open, the settings, saving and leaving; with the club's
// place, budget, week and season and the information zone.
#pragma once
#include <string>
#include <vector>
#include "game/ai/CupAndLeague/TeamSortItem.h"
#include "game/ai/CupAndLeague/_OnePlayerScore.h"
#include "game/menu_iphone/career/ComposeMainMenu.h"

class CMasterLeague;

class CMasterLeagueMenu : public CComposeMainMenu {
public:
    enum {
        ROW_NEXT_DAY = 0,
        ROW_CALENDAR = 1,
        ROW_CLUB = 2,
        ROW_COMPETITIONS = 3,
        ROW_TRANSFERS = 4,
        ROW_SETTINGS = 5,
        ROW_SAVE = 6,
        ROW_QUIT = 7,
    };
    enum { TEXT_TITLE = 1699, TEXT_TRANSFERS = 1418 };
    // Menus and purposes the hub and its panels lead to.
    enum { KITS = 2, GAME_MODES = 11, TOP_PLAYERS = 29, TREE = 30, RECORDS = 78, CALENDAR = 81, STANDINGS = 82 };
    enum { RELEASE = 83, PENDING = 101, TRANSFER_RESULTS = 102, SEASON_RECORDS = 113, SQUADS = 114 };
    enum { SUMMARY = 117, SEASON_TROPHIES = 121, SETTINGS = 123 };
    enum { PURPOSE_BUY = 14, PURPOSE_LEAGUE = 16, PURPOSE_LEAGUE_CUP = 17, PURPOSE_CHAMPIONS_CUP = 18 };
    enum { PURPOSE_RELEASE = 34 };
    static const int kMasterLeagueMenuTextID[ITEMS];

    explicit CMasterLeagueMenu(CMenuFactory* factory) : CComposeMainMenu(factory) {}
    // Ready at once: it draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    void OnExit() override;
    void OnItemPressed() override { DoGoNext(); }
    void GoBack() override;
    void OnItemMoveLeft() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DoGoNext() override;
    void DoDrawItems(CGraphics* g) override;
    void DrawScoreInfo(CGraphics* g) override;
    void DrawNextMatchInfo(CGraphics* g) override;
    void DrawStrikersInfo(CGraphics* g) override;
    void DrawAssistsInfo(CGraphics* g) override;
    void DrawBestplayersInfo(CGraphics* g) override;

    // The transfer window: career weeks 0-8, 25-29 and 45-47 (from 0).
    static bool IsTransferWindowOpen(int week);
    // "2009-2010" for the first season ("2009/2010" in German).
    static std::string SeasonLabel(int season, int language);
    // The next match day: the pending purchases' outcomes first, then the user's match, the computer's
    // matches or the season's end.
    void NextMatchDay();

    CMasterLeague* m_pCareer = nullptr;
    std::vector<_OnePlayerScore> m_Players[3];
    std::vector<TeamSortItem> m_Standings;
    std::string m_Season;
    int m_nWeek = 0;
    int m_nRanking = 0;

private:
    void DrawPlayers(CGraphics* g, int kind, int heading);
};

// The club's panel: season results, club records, trophies.
class CMLMyInfoMiniMenu : public CMiniMenu {
public:
    static const int kMyInfoMinuMenuTextID[3];
    CMLMyInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    void GoNext(int row) override;
};

// The competitions' panel: the league, the league cup and, when the club plays in it, the champions
// cup; each opens the competition's own panel. The champions-cup row is disabled while the club is
// not in it.
class CMLLeagueInfoMiniMenu : public CMiniMenu {
public:
    static const int kMLLeagueInfoMenuTextID[3];
    CMLLeagueInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    ~CMLLeagueInfoMiniMenu() override;
    void GoNext(int row) override;

private:
    int m_nSavedDisabledText;
};

// One competition's panel: its standings or tree, its top players, the other clubs' squads.
class CMLRankMiniMenu : public CMiniMenu {
public:
    static const int kMLRankMenuTextID[3];
    CMLRankMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory, int purpose);
    void GoNext(int row) override;
    int m_nPurpose;
};

// The transfer panel: buy from another club, release a player, the pending purchases.
class CMLTransferMiniMenu : public CMiniMenu {
public:
    static const int kMLTransferMenuTextID[3];
    CMLTransferMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    void GoNext(int row) override;
};
