/*
 * Turns eight ratings into points around a centre and draws the closed outline through them,
 * followed by a label for each axis. Init has to run before Paint, which reads only the stored
 * vertices; until then they are all zero and the outline shrinks to a dot.
 */
#include "game/menu_iphone/prepare/Octagon.h"
#include "game/Game.h"
#include "game/Global.h"
#include "system/Font.h"
#include "system/Graphics.h"

// The result is used for both x and y. A rating of 50 (r = 0) gives 9, about 12.7 pixels from the
// centre and close to Axis(0) = 12; r = 45 gives 24.5, cut to 24, about 34 pixels out like
// Axis(45).
int COctagon::Diagonal(int r) { return static_cast<int>(static_cast<float>(r) * 15.5f / 45.0f + 9.0f); }

// Multiplied before dividing, as r / 45 alone would be 0 below 45: r = 10 gives 220 / 45 = 4, plus
// 12 is 16.
int COctagon::Axis(int r) { return 22 * r / 45 + 12; }

void COctagon::Init(int* values) {
    int r[AXES];
    for (int i = 0; i < AXES; ++i) {
        if (values[i] < MIN_RATING) values[i] = MIN_RATING;
        r[i] = values[i] - MIN_RATING;
    }
    // Upper left, top (one pixel right of the bottom one), upper right, right, lower right, bottom,
    // lower left, left.
    const int v[AXES][2] = {
        {-Diagonal(r[0]), -Diagonal(r[0])}, {1, -Axis(r[1])}, {Diagonal(r[2]), -Diagonal(r[2])}, {Axis(r[3]), 0},
        {Diagonal(r[4]), Diagonal(r[4])},   {0, Axis(r[5])},  {-Diagonal(r[6]), Diagonal(r[6])}, {-Axis(r[7]), 0}};
    for (int i = 0; i < AXES; ++i) {
        m_nVertex[i][0] = v[i][0];
        m_nVertex[i][1] = v[i][1];
    }
    // The repeated first point lets Paint join i to i + 1 for i = 7 without a special case.
    m_nVertex[8][0] = m_nVertex[0][0];
    m_nVertex[8][1] = m_nVertex[0][1];
}

void COctagon::Paint(CGraphics* g, ASprite*, int x, int y, unsigned colour) const {
    const int cx = x + 40, cy = y - 1;
    for (int i = 0; i < AXES; ++i) {
        const int* a = m_nVertex[i];
        const int* b = m_nVertex[i + 1];
        // Two pixels wide.
        for (int w = 0; w < 2; ++w) {
            g->m_nColor = colour;
            g->DrawLine(cx + a[0] + w, cy + a[1], cx + b[0] + w, cy + b[1]);
        }
    }
    CGame* game = GameApp();
    CFont* font = game ? game->GetFont(0) : nullptr;
    if (font) {
        // One language index has its labels raised by two pixels; the outline does not move.
        const int ly = game->GetLanguageIndex() == 5 ? y - 2 : y;
        struct Label {
            int text, dx, dy, anchor;
        };
        static const Label kLabels[AXES] = {
            {1014, 65, -36, ANCHOR_LEFT},   {1015, 80, -5, ANCHOR_LEFT},  {1016, 41, -46, ANCHOR_HCENTER},
            {1017, 41, 36, ANCHOR_HCENTER}, {1018, 70, 23, ANCHOR_LEFT},  {1019, 19, -36, ANCHOR_RIGHT},
            {1020, 4, -5, ANCHOR_RIGHT},    {1021, 14, 23, ANCHOR_RIGHT},
        };
        font->SetFontColor(CFont::COLOR_KEEP);
        for (const Label& l : kLabels) {
            // A pale green: the pickers stand on the dark stadium picture, where dark green is lost.
            g->m_nColor = 0xFFB4E6A0u;
            font->DrawString(g, l.text, x + l.dx, ly + l.dy, l.anchor);
        }
    }
    // Leaves the shared drawing colour white for whatever is drawn next.
    g->m_nColor = 0xFFFFFFFFu;
}
