// Menu 37: the online ranking of the game's own league, six rows a page with the user's own row,
// filtered by a country and by a club chosen from their lists; the league points are submitted here.
#pragma once
#include "game/menu_iphone/Menu.h"

class CKVLeagueRuler;

class CKVLeagueRankingMenu : public CMenu {
public:
    enum { MODE_BOARD = 0, MODE_CLUBS = 1, MODE_COUNTRIES = 2 };
    enum {
        TEXT_TITLE = 1638,
        TEXT_HEADER = 1778,
        TEXT_POINTS = 123,
        TEXT_RANK = 1685,
        TEXT_PLAYER = 1686,
        TEXT_CLUB = 122,
        TEXT_SUBMIT = 1202,
        TEXT_ALL = 1754,
        TEXT_CLOSE = 1108,
        TEXT_CLUB_NAMES = 503,
        BOARD_ITEMS = 3,
        LIST_ROWS = 8,  // seven entries, then the row that closes the list
        LIST_STEP = 7,
        BOARD_ROWS = 6,
        BOARD_STEP = 6,
        FIRST_CLUB = 69,
        CLUBS = 177,
        COUNTRIES = 83,
        SFX_PAGE = 783,
        HUB_MENU = 35,
        STATE_LOGGED_OUT = 20,
        STATE_SCORE_ACCEPTED = 23,
        LOGOUT_WAIT_FRAMES = 150,
    };

    explicit CKVLeagueRankingMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    // Nothing to free: the rows are the league's.
    void OnExit() override {}
    void Update() override;
    void UpdateTouchpad() override;
    void OnItemMoveDown() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    // A press acts as OK.
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // The entry a list row shows: -1 all, else a club index 0-176 or a country index 0-82; false past
    // the list's range.
    bool ListEntry(int row, int& entry) const;
    int ListCount() const { return m_nMode == MODE_CLUBS ? CLUBS : COUNTRIES; }

    int m_nMode = MODE_BOARD;
    int m_nStart = 0;
    int m_nClub = -1;    // a team id, -1 all
    int m_nCountry = 0;  // the service's country index 1-83, 0 all
    int m_nListFirst[3] = {-1, -1, -1};
    bool m_bFetch = false;
    bool m_bLeaving = false;
    int m_nLeaveFrames = 0;

protected:
    virtual CKVLeagueRuler* League() const;
    virtual bool LoggedIn() const;
    // Asks for the ranking from m_nStart with both filters.
    virtual void Request();
    virtual void SubmitScore();
    virtual void Logout();
    static bool Busy();

private:
    void OpenList(int mode);
    void CloseList();
    void Leave();
};
