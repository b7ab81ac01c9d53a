// The choice of a cup or a league (menu 12): the six cups or the nine leagues on a turning wheel of
// their icons, with each one's team and match counts; on to the saved-competition choice.
#pragma once
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/cup/FlagPages.h"

class CCupLeagueModeMenu : public CMenu {
public:
    enum { TYPES = 15, CUPS = 6, LEAGUES = 9, FIRST_LEAGUE = 6, ZOOM = 4 };
    enum { TEXT_CUPS = 104, TEXT_LEAGUES = 140, TEXT_TEAMS = 1486, TEXT_MATCHES = 1487 };
    // By competition type: teams, matches and name text.
    static const int nTeamQuantity[TYPES];
    static const int nTotalGames[TYPES];
    static const int nTextIDs[TYPES];

    explicit CCupLeagueModeMenu(CMenuFactory* factory) : CMenu(factory) {}
    void Update() override;
    void UpdateTouchpad() override;
    // Ready at once: the pictures are the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the wheel draws with the shared sprites.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    // The title is the list's name, drawn by DrawItems.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;
    void DrawCupPage(CGraphics* g);
    // The icon of a competition type, sprite 14.
    void DrawTeamFlag(CGraphics* g, int type, int x, int y, float scale);
    // The type under the selection.
    int CurrentType() const { return m_nFirstType + m_nCurItem; }

    int m_nFirstType = 0;
    int m_nTitleText = TEXT_CUPS;
    int m_nZoom = ZOOM;
    FlagPages::CWheelTouch m_Wheel;

private:
    void Step(int d, bool zoom);
};
