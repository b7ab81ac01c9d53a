// The eight-axis rating chart of a team or player, drawn by the team and player pickers: its vertices
// are built once from eight ratings and the outline is drawn with the axis labels around it.
#pragma once

class CGraphics;
class ASprite;

class COctagon {
public:
    enum { AXES = 8, VERTICES = 9, MIN_RATING = 50 };
    // Ratings to vertices (pixels from the chart's centre); a rating below 50 is taken as 50 and written
    // back so.
    void Init(int* values);
    // The outline in colour (ARGB) and the eight labels; the chart's centre is (x + 40, y - 1).
    void Paint(CGraphics* g, ASprite* unused, int x, int y, unsigned colour) const;
    // The distances of a rating minus 50 on a diagonal and on an axis.
    static int Diagonal(int r);
    static int Axis(int r);

    int m_nVertex[VERTICES][2] = {};  // vertex 8 repeats vertex 0
};
