// The hero's first club: the league (menu 91, one of the eight national leagues with its twenty clubs'
// flags) and the three clubs' offers (92), each squad viewable before one is taken. Taking one starts
// the career and saves it.
#pragma once
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/Menu.h"

class CBALLeagueSelectionMenu : public CMainMenu {
public:
    enum { FIRST_AREA = 5, LEAGUES = 8, FIRST_TEAM = 69, COLUMNS = 5, ROWS = 4, TEXT_TITLE = 1342 };
    enum { GRID_X = 100, GRID_Y = 70, CELL_W = 74, CELL_H = 47, AREA_NAMES = 1045 };
    enum { CARD = 90, OFFERS = 92, PURPOSE_FORWARD = 21, PURPOSE_CARD = 22 };

    explicit CBALLeagueSelectionMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free: the flags are the factory's.
    void OnExit() override {}
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // The current league's area (5 to 12).
    int Area() const;
    void StepLeague(int steps);
};

class CBALOfferSelectionMenu : public CMenu {
public:
    enum { OFFERS = 3, NOTICE_X0 = 289, NOTICE_X1 = 351, NOTICE_Y0 = 189, NOTICE_Y1 = 224 };
    enum { TEXT_TITLE = 1359, TEXT_CLUB = 1360, TEXT_CONTRACT = 119, TEXT_NOTICE = 1867, TEXT_HEADER = 1364 };
    enum { TEXT_OK = 303, TEXT_FULL = 1478, SFX_READY = 784 };
    enum { LEAGUE = 91, HUB = 93, VIEW_OFFER = 103, PURPOSE_VIEW = 51, PURPOSE_FORWARD = 21 };
    enum { ROW_X = 10, ROW_Y = 66, ROW_H = 62, ROW_W = 276 };

    explicit CBALOfferSelectionMenu(CMenuFactory* factory) : CMenu(factory) {}
    // Ready at once: the screen draws with the shared sprites.
    int Load() override { return 1; }
    void Update() override;
    void UpdateTouchpad() override;
    void OnEnter() override;
    // Nothing to free on leaving: the offers stay for the way back from a squad.
    void OnExit() override {}
    // A press acts through GoNext.
    void OnItemPressed() override {}
    void OnItemMoveLeft() override { View(0); }
    void OnItemMoveRight() override { View(1); }
    void OnItemPageUp() override { View(2); }
    // Page up is the third view; page down has nothing to do here.
    void OnItemPageDown() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // New offers from clubs with room; false when the league has none left.
    bool DrawOffers();
    // The career with the current row's club, saved: false when it could not start.
    bool StartCareer();
    void View(int offer);

    int m_nOffer[OFFERS] = {};
    bool m_bReady = false;
    bool m_bNoRoom = false;  // no club of the league could offer
    int m_nSelectedView = -1;
    int m_nRow = 0;  // the current row kept while a squad is viewed

private:
    void DrawNotice(CGraphics* g);
    void DrawHero(CGraphics* g);
};
