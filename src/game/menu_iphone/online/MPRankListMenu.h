// Menu 53: the online ranking of a period, eight rows a page; a page overlaps the one before by a row.
#pragma once
#include "game/menu_iphone/Menu.h"

class CProfileManager;

class CMPRankListMenu : public CMenu {
public:
    enum {
        TEXT_TITLE = 1837,
        TEXT_RANK = 1350,
        TEXT_NAME = 1351,
        TEXT_RATING = 1787,
        TEXT_WIN_RATE = 1774,
        TEXT_EMPTY = 1811,
        ROWS = 8,
        STEP = 7,
        SFX_PAGE = 783,
        BACK_MENU = 57,
    };

    explicit CMPRankListMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // the shared sprites
    // The item of the change is the period (0 day ... 4 total).
    void OnEnter() override;
    // Nothing to free: the rows are the profile manager's.
    void OnExit() override {}
    void UpdateTouchpad() override;
    void OnItemMoveUp() override { OnItemPageDown(); }
    void OnItemMoveDown() override { OnItemPageUp(); }
    // The next page: only when this one is full and nothing is busy.
    void OnItemPageUp() override;
    // The page before, never below the first row.
    void OnItemPageDown() override;
    // The rows are shown, not chosen.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    int m_nFirst = 0;
    int m_nPeriod = 4;

protected:
    virtual CProfileManager* Profiles() const;
    // A request of the driver or of the profiles runs.
    bool Busy() const;
    virtual void RequestPage();
};
