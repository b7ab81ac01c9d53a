// Menu 6: the formation (one of 24, in a window of four rows) and the mentality (0 defensive to 4
// attacking, on a bar) of the user's team, before the match from the start menu and in a paused match
// from the pause menu. Page down leads to its second page, the tuning board (menu 9).
#pragma once
#include "game/menu_iphone/strategy/StrategyPage.h"

class CStrategyMenu : public CStrategyPage {
public:
    enum { ROWS = 4, MENTALITIES = 5, DRAG_STEP = 20 };
    enum { TEXT_HEADING = 1703, TEXT_DEFENSIVE = 84, TEXT_ATTACKING = 85 };
    // Frames of the common sprite.
    enum {
        FRAME_PANEL = 43,
        FRAME_PANEL_TOP = 61,
        FRAME_UP = 40,
        FRAME_DOWN = 41,
        FRAME_BAR = 45,
        FRAME_FILL = 46,
        FRAME_KNOB = 47
    };
    static const int kMentalityPercent[MENTALITIES];

    explicit CStrategyMenu(CMenuFactory* factory);
    void Update() override;
    void OnEnter() override;
    // No effect on this device: the menu holds nothing of its own to free.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The formation under the cursor.
    int Formation() const { return (m_nTop + m_nCursor) % FORMATIONS; }
    // Moves the formation window by one (-1 up, 1 down); the formation chosen clears the offsets.
    void StepFormation(int dir);
    void SetMentality(int m);

    // The formation window's rows, their pitch and the place of its down arrow (the editor's screen
    // shows one row more in the same panel), and whether the two pages' header is drawn.
    int m_nRows = ROWS, m_nRowPitch = 22, m_nDownArrowY = 169;
    bool m_bPageHeader = true;
    int m_nCursor = 0;  // row of the window
    int m_nTop = 0;     // formation in the first row
    int m_nMentality = 2;
    bool m_bBarDrag = false, m_bListDrag = false;
    int m_nDragX = 0, m_nDragY = 0;
    Offsets m_Backup;
    // What the screen found on entry, which the way back restores.
    int m_nEntryFormation = 0;
};
