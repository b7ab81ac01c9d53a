// Menu 9: the tuning board, the second page of the strategy screen. Each outfield player of the user's
// team stands on a board of the pitch's grid; dragging him sets his personal offset from his place in
// the formation. Page down returns to the formation page (menu 6).
#pragma once
#include "game/menu_iphone/strategy/StrategyPage.h"

class CStrategyTuningMenu : public CStrategyPage {
public:
    enum { FRAME_BOARD = 2, FRAME_MARKER = 13, BOARD_X = 75, BOARD_Y = 38, GRID_X = 32, GRID_Y = 20, BOX = 30 };
    enum { DRAG_X0 = 74, DRAG_X1 = 390, DRAG_Y0 = 37, DRAG_Y1 = 243 };

    // A player's marker on the board for his grid place (gx + ox + 16, gy + oy + 10).
    static int MarkerX(int place) { return place * 326 / 33 + 70; }
    static int MarkerY(int place) { return place * 216 / 21 + 33; }
    // The grid place a drop point lands on, on the board's edge for a point outside it.
    static int DropColumn(int x);
    static int DropRow(int y);

    explicit CStrategyTuningMenu(CMenuFactory* factory);
    void UpdateTouchpad() override;
    void OnEnter() override;
    // No effect on this device: the tuning board holds nothing of its own to free.
    void OnExit() override {}
    // No effect on this device: the board moves players by touch only.
    void OnItemMoveUp() override {}
    void OnItemMoveDown() override;
    // No effect on this device: the board moves players by touch only.
    void OnItemMoveLeft() override {}
    // No effect on this device: the board moves players by touch only.
    void OnItemMoveRight() override {}
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The grid place a drop point gives; the editor's board maps the screen its own way.
    virtual int GridColumn(int x) const { return DropColumn(x); }
    virtual int GridRow(int y) const { return DropRow(y); }
    // The outfield player (1 to 10) whose box holds the point, -1 none.
    int PlayerAt(int x, int y) const;
    // Drops the dragged player at the point: his offsets to the grid place it lands on.
    void Drop(int x, int y);

    CTeam* m_pTeam = nullptr;
    int m_nDragged = -1;
    int m_nDragX = 0, m_nDragY = 0;  // where the finger is, held on the board
    Offsets m_Entry;                 // taken on entry
    Offsets m_Confirmed;             // the last the user kept
};
