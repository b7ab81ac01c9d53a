// The competition's result screens: the top players in three rankings (menu 29), scrolled by finger
// with a fling, and the final result of a cup or league (menu 120) with the user's awards and the table
// or the user's matches.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/Calendar.h"
#include "game/ai/CupAndLeague/TeamSortItem.h"
#include "game/ai/CupAndLeague/_OnePlayerScore.h"
#include "game/menu_iphone/Menu.h"

class CTopTenMenu : public CMenu {
public:
    enum { LISTS = 3, MOST = 100, ROW = 19, VIEW = 152, UNRATED = 55, TEXT_TITLE = 1879 };
    explicit CTopTenMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // the lists draw with the shared sprites
    void OnEnter() override;
    // Nothing to free: the rankings are copied on entry.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPressed() override { GoBack(); }
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // Moves the list by delta: never below its last line, never above its first, and a list that fits
    // the view stays put.
    void OnListScroll(int delta);
    // Which of a career's competitions the lists rank, by the purpose its rank panel set; NO_MATCH outside
    // a career or for another purpose (another competition has only its own lists).
    static CCalendar::MATCH_TYPE Competition(int type, int purpose);
    void DrawBestPlayerLine(CGraphics* g, int x, int y, const _OnePlayerScore* line);
    int Count() const { return m_nCurItem >= 0 && m_nCurItem < LISTS ? m_nCounts[m_nCurItem] : 0; }

    int m_nRow = 0;
    int m_nCounts[LISTS] = {};
    int m_nFlingDir = 1;
    int m_nScroll = 0;
    float m_fFlingSpeed = 0.0f;
    unsigned char m_bFlinging = 1;
    unsigned char m_bTouching = 0;
    std::vector<std::vector<_OnePlayerScore>> m_Lists;
};

class CGameResultsMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1691, GAME_OVER = 31 };
    explicit CGameResultsMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // the result draws with the shared sprites
    void OnEnter() override;
    // Nothing to free: the table is copied on entry.
    void OnExit() override {}
    // The result leads only on.
    void OnItemPressed() override {}
    void GoBack() override {}
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    bool IsWin() const;
    void DrawTeamDetail(CGraphics* g, int row, int x, int y, int layout, int rank);

    unsigned char m_bWin = 0;
    int m_nTopScorer = 0, m_nTopAssist = 0, m_nTopRated = 0;
    int m_nScroll = 0, m_nScrollMin = 0;
    std::vector<TeamSortItem> m_Table;
};
