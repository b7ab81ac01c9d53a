// The single-player career's hub (menu 93): the next match day, the calendar, the hero's panel (his
// card, club history, records, trophies, growth), the club-or-nation panel, the competitions' panel,
// the settings, saving and leaving; with the club's place, the season and week and the information
// zone. Every screen of the career returns here. The national-team rows stay dim and silent until the
// hero is called up.
#pragma once
#include <string>
#include <vector>
#include "game/ai/CupAndLeague/_OnePlayerScore.h"
#include "game/menu_iphone/career/ComposeMainMenu.h"

class CBecomeLegend;

class CBecomeLegendMenu : public CComposeMainMenu {
public:
    enum {
        ROW_NEXT_DAY = 0,
        ROW_CALENDAR = 1,
        ROW_PLAYER = 2,
        ROW_TEAMS = 3,
        ROW_COMPETITIONS = 4,
        ROW_SETTINGS = 5,
        ROW_SAVE = 6,
        ROW_QUIT = 7,
    };
    enum { TEXT_TITLE = 1407, TEXT_NATIONAL = 1337 };
    // Menus the hub and its panels lead to.
    enum { KITS = 2, GAME_MODES = 11, TROPHIES = 24, TOP_PLAYERS = 29, TREE = 30, RECORDS = 78, CALENDAR = 81 };
    enum { STANDINGS = 82, HERO_CARD = 90, GROWTH = 94, CLUB_HISTORY = 97, SEASON_RECORDS = 113, SUMMARY = 117 };
    enum { SEASON_TROPHIES = 121, SETTINGS = 123, HERO_RECORDS = 127 };
    // Purposes: the hero's card, the club or the national team, the four competitions, the hero's
    // club or national records.
    enum { PURPOSE_CARD = 23, PURPOSE_CLUB = 25, PURPOSE_NATIONAL = 26 };
    enum { PURPOSE_LEAGUE = 27, PURPOSE_LEAGUE_CUP = 28, PURPOSE_CHAMPIONS_CUP = 29, PURPOSE_WORLD_CUP = 30 };
    enum { PURPOSE_CLUB_RECORDS = 62, PURPOSE_NATIONAL_RECORDS = 63 };
    // The top-player lists hold at most this many lines with a figure.
    enum { ZONE_PLAYERS = 20 };
    static const int becomeLegendMenuItem[ITEMS];

    explicit CBecomeLegendMenu(CMenuFactory* factory) : CComposeMainMenu(factory) {}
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

    // Whether the hero has been called up to his national team.
    static bool NationalMember();
    // The next match day: the season's end, a day without matches, the hero's match or the
    // computer's matches.
    void PlayOn();

    CBecomeLegend* m_pCareer = nullptr;
    std::vector<_OnePlayerScore> m_Players[3];
    std::string m_Season;
    int m_nWeek = 0;
    int m_nRanking = 0;

private:
    void DrawPlayers(CGraphics* g, int kind, int heading);
};

// The hero's panel: his card, his club history, the records panel, trophies and growth.
class CBalPlayerInfoMiniMenu : public CMiniMenu {
public:
    static const int BalPlayerInfoMenuTextID[5];
    CBalPlayerInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    void GoNext(int item) override;
};

// The hero's records at his club or with his national team.
class CBaLIndividualMiniMenu : public CMiniMenu {
public:
    static const int BaLIndividualMenuTextID[2];
    CBaLIndividualMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    void GoNext(int item) override;
};

// The club or the national team, then the club panel for the one chosen.
class CBalTeamInfoMiniMenu : public CMiniMenu {
public:
    static const int BalTeamInfoMenuTextID[2];
    CBalTeamInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    void GoNext(int item) override;
};

// A side's season records and its team information; the purpose says club or national team.
class CBaLClubInfoMiniMenu : public CMiniMenu {
public:
    static const int BaLClubInfoMenuTextID[2];
    CBaLClubInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    void GoNext(int item) override;
};

// The league, the league cup, the champions cup and the national teams' cup, then the ranking panel.
class CBaLLeagueInfoMiniMenu : public CMiniMenu {
public:
    static const int BaLLeagueInfoMenuTextID[4];
    CBaLLeagueInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory);
    void GoNext(int item) override;
};

// A competition's table or tree, and its top players.
class CBaLRankMiniMenu : public CMiniMenu {
public:
    static const int BaLRankMenuTextID[2];
    CBaLRankMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory, int purpose);
    void GoNext(int item) override;
    int m_nPurpose;
};
