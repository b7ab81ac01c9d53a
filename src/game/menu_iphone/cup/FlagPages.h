// The flag pages' touch handling, shared by the pickers that show one area's flags on a row and the
// areas on a column at the left (the cup team picker, the manual groups, the trophy cabinet, the
// single-player nationality and league choices): a drag on the row steps the teams, a drag on the
// column steps the areas, and a quick long drag flings three items on. The cup and league wheel has the
// same fling on its one axis. Each menu gives its spacings, thresholds and speeds; the moves are the
// menu's own item moves, so a drag does what the keys do.
#pragma once

class CGLImage;
class CGraphics;
class CMenu;
class CMenuFactory;
class CTouchpad;

namespace FlagPages {

// One axis of a fling: the item spacing, the offset past which one item is stepped, and the pixels a
// frame by the steps still left (index 0 with none, 3 with three or more).
struct Axis {
    int spacing;
    int pass;
    int speed[4];
};

// One fling along an axis: the steps left and the direction (-1 or +1). With the steps used up the
// offset goes back one pixel a frame and the fling ends at offset 0.
struct Fling {
    bool active = false;
    int dir = 0;
    int steps = 0;
    void Start(int direction, int count);
    // One frame: moves the offset; answers the item step the frame took (0, or the fling's direction).
    int Frame(int& offset, const Axis& axis);
};

struct Params {
    // The drag zones: the area column (x below columnX1, y from rowY0 below columnY1) and the team row
    // (x from columnX1, y from rowY0 below rowY1).
    int columnX1 = 100, rowY0 = 30, rowY1 = 110, columnY1 = 301;
    // A row drag steps a team beyond rowStep and re-bases rowBack px back beyond rowRebase.
    int rowStep = 10, rowRebase = 82, rowBack = 9;
    // A column drag steps an area at columnStep and keeps columnKeep px of the drag.
    int columnStep = 23, columnKeep = 22;
    // A release flings when the drag lasted fewer than flingFrames and went further than the reach.
    int flingFrames = 10, rowReach = 149, columnReach = 79, flingSteps = 3;
    Axis row{72, 71, {1, 4, 9, 9}};
    Axis column{50, 49, {1, 5, 5, 5}};
};

// What the drags and flings step: a team up (the next) or down along the row, an area left (the next)
// or right on the column. MenuMoves steps by a menu's own item moves.
class Moves {
public:
    virtual ~Moves() {}
    virtual void TeamUp() = 0;
    virtual void TeamDown() = 0;
    virtual void AreaLeft() = 0;
    virtual void AreaRight() = 0;
};

class MenuMoves : public Moves {
public:
    explicit MenuMoves(CMenu& menu) : m_Menu(menu) {}
    void TeamUp() override;
    void TeamDown() override;
    void AreaLeft() override;
    void AreaRight() override;

private:
    CMenu& m_Menu;
};

// The pending step of a row drag (0 none, 1 down, -1 up) and where the drag began (1 the area column,
// -1 the team row, 0 neither).
extern int g_bIsChangeFlag;
extern int nDragType;

class CFlagPageTouch {
public:
    explicit CFlagPageTouch(const Params& params = Params()) : m_Params(params) {}
    void Reset();
    // One frame of the finger; a held column never moves.
    void UpdateTouchTeamPage(const CTouchpad& tp, Moves& moves, bool columnHeld);
    void UpdateTouchFlying(Moves& moves);

    Params m_Params;
    bool m_bDragging = false;
    bool m_bRowMode = false;
    int m_nStartX = 0, m_nStartY = 0;      // re-based as the drag steps
    int m_nReleaseX = 0, m_nReleaseY = 0;  // the touch-down point, for the fling's length
    int m_nFrames = 0;
    int m_nRowOffset = 0, m_nColumnOffset = 0;
    Fling m_Fling;
    bool m_bFlingOnRow = false;
};

// The cup and league wheel: one vertical axis, page up and page down per item.
class CWheelTouch {
public:
    enum { X0 = 100, X1 = 200, Y0 = 70, Y1 = 270, TURN = 49, REACH = 79, FRAMES = 10, STEPS = 3 };
    static const Axis kAxis;
    void Reset();
    void UpdateTouch(const CTouchpad& tp, CMenu& menu);
    void UpdateFlying(CMenu& menu);

    bool m_bDragging = false;
    int m_nStartY = 0, m_nReleaseY = 0, m_nFrames = 0;
    int m_nOffset = 0;
    Fling m_Fling;
};

// The row's seven flags, teams[i] centred at x = offset + 72 i + 73, y 70, larger near x 290, in
// colours[i]; flag 0 is left out while the offset is negative, the shadow lies under flag 3.
void DrawCarousel(CGraphics* g, CMenuFactory* f, CGLImage* shadow, int offset, const int* teams,
                  const unsigned* colours);
// The column's area badges (frame 8 + area of slot 9): areas[i] at y = 50 i + offset - 10, i = 0 the
// one before the current, shrinking and fading down the column, below the title band; the marker.
void DrawColumn(CGraphics* g, CMenuFactory* f, int offset, const int* areas, int count);

}  // namespace FlagPages
