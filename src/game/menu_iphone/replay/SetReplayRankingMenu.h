// The stars of a replay before it is stored (menu 122): one to five, three to begin with, changed by
// sliding the finger across them; OK hands them to the replay file and goes back to the list.
#pragma once
#include "game/menu_iphone/Menu.h"

class CSetReplayRankingMenu : public CMenu {
public:
    enum { STARS = 5, FIRST_RANKING = 3, DRAG_STEP = 5, TEXT_TITLE = 171 };
    // Where a drag over the stars may start.
    enum { AREA_LEFT = 105, AREA_RIGHT = 359, AREA_TOP = 97, AREA_BOTTOM = 169 };
    static const int SetRankingMenuItem[2];

    explicit CSetReplayRankingMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    // Ready at once: the stars are the shared sprite's.
    int Load() override { return 1; }
    void OnEnter() override;
    // No effect on this device: nothing of the menu's own to free on leaving.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // No effect on this device: the stars are given before the replay is stored; there is no way back.
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    void IncreaseRankings();
    void DecreaseRankings();

    int m_nRanking = FIRST_RANKING;
    unsigned char m_bRankDragging = 0;
    int m_nRankDragX = 0, m_nRankDragY = 0;
};
