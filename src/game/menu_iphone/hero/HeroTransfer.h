// The single-player career's transfer window and club history: the offer between seasons (menu 95:
// look for a club on the flag-page picker, or stay), the outcome (96, then the next season), and the
// hero's club seasons with their sums (97).
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/BaLHeroStatistic.h"
#include "game/menu_iphone/MainMenu.h"

class CBaLTransferPopupMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1407, PICKER = 16, HUB = 93, PURPOSE_TRANSFER = 24 };
    static const int kBaLTransferPopupMenuItem[2];

    explicit CBaLTransferPopupMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void Update() override;
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    // The buttons act on touch; there is no way back.
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    int m_nFrame = 0;
};

class CBaLTransferResultMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1407, TEXT_HEADER = 1364, TEXT_DONE = 1394, TEXT_NONE = 1395, HUB = 93 };

    explicit CBaLTransferResultMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    // There is no way back: only OK.
    void GoBack() override {}
    // The next season starts.
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The club whose flag and name it shows: the one he moved to; -1 without a move.
    int ShownClub() const;

    bool m_bDone = false;
};

class CBaLTransferInfoMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1842, TEXT_HEADER = 1385, HUB = 93, SHOWN = 5, MAX_OFFSET = 15, DRAG_STEP = 13 };
    enum { DRAG_X = 76, DRAG_Y = 134, DRAG_W = 329, DRAG_H = 118 };
    // The sums over the club seasons, in their order on the screen.
    struct Totals {
        int goals = 0, assists = 0, rating = 0, yellow = 0, red = 0;
    };

    explicit CBaLTransferInfoMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free: the seasons are copied on entry.
    void OnExit() override {}
    void UpdateTouchpad() override;
    void OnItemMoveUp() override { Scroll(-1); }
    void OnItemMoveDown() override { Scroll(1); }
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // Goals, assists and cards summed; the rating is the average (tenths) of the seasons he played in.
    static Totals Sum(const std::vector<BaLHeroStatistic>& seasons);
    // The list's first season, 0 to the last that still fills the list (at most 15).
    void Scroll(int by);
    int MaxOffset() const;

    std::vector<BaLHeroStatistic> m_Seasons;
    Totals m_Totals;
    int m_nFirstSeason = 0;  // the season of the first record
    int m_nOffset = 0;

private:
    bool m_bDragging = false;
    int m_nDragY = 0;
};
