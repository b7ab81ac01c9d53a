/*
 * Turns touches into menu moves and draws the flag row and area column at the matching offset. A
 * press starts a drag, the drag makes moves and leaves a pixel offset, and a short quick drag
 * starts a Fling on release, which the flying update then advances by one frame per call. The flag
 * pages send their moves through Moves, the wheel straight to the menu's page moves. Both share
 * Fling::Frame, while the pending row step is a global.
 */
#include "game/menu_iphone/cup/FlagPages.h"
#include <cstdlib>
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/Touchpad.h"

namespace FlagPages {

// The row step that can still be undone: 1 after TeamDown, -1 after TeamUp, 0 for none.
int g_bIsChangeFlag = 0;
// Where the last press landed: 1 on the column, -1 on the row, 0 on neither.
int nDragType = 0;

const Axis CWheelTouch::kAxis{100, 99, {1, 5, 5, 10}};

void MenuMoves::TeamUp() { m_Menu.OnItemMoveUp(); }
void MenuMoves::TeamDown() { m_Menu.OnItemMoveDown(); }
void MenuMoves::AreaLeft() { m_Menu.OnItemMoveLeft(); }
void MenuMoves::AreaRight() { m_Menu.OnItemMoveRight(); }

void Fling::Start(int direction, int count) {
    active = true;
    dir = direction < 0 ? -1 : 1;
    steps = count;
}

// Moves the offset by one frame and returns the selection step it caused: -1, 0 or 1.
int Fling::Frame(int& offset, const Axis& axis) {
    if (!active) return 0;
    if (steps <= 0) {
        // Steps used up: back to the resting place, where the fling ends.
        if (offset > 0)
            offset -= axis.speed[0];
        else if (offset < 0)
            offset += axis.speed[0];
        // Only an exact 0 ends the fling, so speed[0] must divide the offset left over. The
        // wheel's speed of 1 always does.
        if (offset == 0) active = false;
        return 0;
    }
    // The speed falls as steps run out: the wheel moves 10 a frame with three or more left, then
    // 5.
    offset += axis.speed[steps < 3 ? steps : 3] * dir;
    if (offset > axis.pass || offset < -axis.pass) {
        --steps;
        // The remainder keeps its sign, so no distance is lost at a step: with a spacing of 72, 75
        // becomes 3 and -75 becomes -3.
        offset %= axis.spacing > 0 ? axis.spacing : 1;
        return dir;
    }
    return 0;
}

// ---- the flag pages ----

void CFlagPageTouch::Reset() {
    m_bDragging = m_bRowMode = false;
    m_nFrames = m_nRowOffset = m_nColumnOffset = 0;
    m_Fling = Fling();
    g_bIsChangeFlag = 0;
    nDragType = 0;
}

void CFlagPageTouch::UpdateTouchTeamPage(const CTouchpad& tp, Moves& moves, bool columnHeld) {
    const Params& p = m_Params;
    const int x = tp.m_nX, y = tp.m_nY;
    const bool onColumn = x >= 0 && x < p.columnX1 && y >= p.rowY0 && y < p.columnY1;
    const bool onRow = x >= p.columnX1 && y >= p.rowY0 && y < p.rowY1;
    if (tp.IsClicked()) {
        m_nStartX = m_nReleaseX = x;
        m_nStartY = m_nReleaseY = y;
        m_nFrames = 0;
        // A new press stops a running fling, wherever it lands.
        m_Fling = Fling();
        g_bIsChangeFlag = 0;
        nDragType = onColumn ? 1 : onRow ? -1 : 0;
        m_bDragging = nDragType != 0;
        m_bRowMode = onRow;
        return;
    }
    if (tp.m_bDown && m_bDragging) {
        // The finger's present place picks the axis, not the place of the press, so one drag can
        // pass from column to row.
        if (!onColumn) {
            m_bRowMode = true;
            int d = x - m_nStartX;
            // Integer division keeps this small: x = 460 adds 1, x = 10 takes off 2, and anything
            // nearer than 150 to 310 adds nothing.
            if (x < 270 || x > 310) d += (x - 310) / 150;
            const int want = d > p.rowStep ? 1 : d < -p.rowStep ? -1 : 0;
            if (want != g_bIsChangeFlag) {
                // Back inside the threshold (or across it at once): the pending step is undone first.
                if (g_bIsChangeFlag == 1) moves.TeamUp();
                if (g_bIsChangeFlag == -1) moves.TeamDown();
                if (want == 1) moves.TeamDown();
                if (want == -1) moves.TeamUp();
                g_bIsChangeFlag = want;
            }
            const int spacing = p.row.spacing;
            // Far enough along, the step becomes final: the flag returns to 0 so it can't be
            // undone, and the moved start makes the next d equal rowBack.
            if (g_bIsChangeFlag == 1 && d > p.rowRebase) {
                m_nStartX = x - p.rowBack;
                m_nRowOffset = p.rowBack;
                g_bIsChangeFlag = 0;
            } else if (g_bIsChangeFlag == -1 && d < -p.rowRebase) {
                m_nStartX = x + p.rowBack;
                m_nRowOffset = -p.rowBack;
                g_bIsChangeFlag = 0;
            } else {
                // The selection has already changed, so one spacing comes off to stop the flags
                // jumping: with a spacing of 72, d = 40 gives -32.
                m_nRowOffset = g_bIsChangeFlag == 1 ? d - spacing : g_bIsChangeFlag == -1 ? d + spacing : d;
            }
        } else {
            m_bRowMode = false;
            if (!columnHeld) {
                // This tests the offset of the frame before. After a step the moved start puts the
                // new offset at columnKeep on the opposite side, and the drag goes on from there.
                if (m_nColumnOffset <= -p.columnStep) {
                    moves.AreaLeft();
                    m_nStartY = y - p.columnKeep;
                } else if (m_nColumnOffset >= p.columnStep) {
                    moves.AreaRight();
                    m_nStartY = y + p.columnKeep;
                }
                m_nColumnOffset = y - m_nStartY;
            } else {
                m_nColumnOffset = 0;
            }
        }
        ++m_nFrames;
        return;
    }
    if (tp.IsUp() && m_bDragging) {
        m_bDragging = false;
        // m_nReleaseX and m_nReleaseY still hold the press point, which the rebasing of m_nStartX
        // and m_nStartY leaves alone, so this is the whole distance of the drag.
        const int along = m_bRowMode ? x - m_nReleaseX : y - m_nReleaseY;
        const int reach = m_bRowMode ? p.rowReach : p.columnReach;
        if (m_nFrames < p.flingFrames && std::abs(along) > reach && !(columnHeld && !m_bRowMode)) {
            m_Fling.Start(along, p.flingSteps);
            m_bFlingOnRow = m_bRowMode;
        }
        // Clearing the flag without undoing keeps a pending step as the final choice.
        m_nRowOffset = m_nColumnOffset = 0;
        g_bIsChangeFlag = 0;
    }
}

void CFlagPageTouch::UpdateTouchFlying(Moves& moves) {
    if (!m_Fling.active) return;
    if (m_bFlingOnRow) {
        // The signs match the drag: leftward is TeamUp, rightward TeamDown.
        const int step = m_Fling.Frame(m_nRowOffset, m_Params.row);
        if (step < 0) moves.TeamUp();
        if (step > 0) moves.TeamDown();
    } else {
        const int step = m_Fling.Frame(m_nColumnOffset, m_Params.column);
        if (step < 0) moves.AreaLeft();
        if (step > 0) moves.AreaRight();
    }
}

// ---- the wheel ----

void CWheelTouch::Reset() {
    m_bDragging = false;
    m_nFrames = m_nOffset = 0;
    m_Fling = Fling();
}

void CWheelTouch::UpdateTouch(const CTouchpad& tp, CMenu& menu) {
    const int x = tp.m_nX, y = tp.m_nY;
    const bool inside = x >= X0 && x < X1 && y >= Y0 && y < Y1;
    if (tp.IsClicked()) {
        m_bDragging = inside;
        m_nStartY = m_nReleaseY = y;
        m_nFrames = 0;
        // Unlike on the flag pages, a press outside leaves a running fling alone.
        if (inside) m_Fling = Fling();
        return;
    }
    if (tp.m_bDown && m_bDragging) {
        // Outside the wheel the offset freezes, but the drag lives on and its frames still count.
        if (inside) {
            m_nOffset = y - m_nStartY;
            if (m_nOffset < -TURN) {
                menu.OnItemPageUp();
                // The offset jumps from one side to the other as the page changes, so the wheel
                // seems to roll on under the finger.
                m_nStartY = y - TURN;
                m_nOffset = TURN;
            } else if (m_nOffset > TURN) {
                menu.OnItemPageDown();
                m_nStartY = y + TURN;
                m_nOffset = -TURN;
            }
        }
        ++m_nFrames;
        return;
    }
    if (tp.IsUp() && m_bDragging) {
        m_bDragging = false;
        const int along = y - m_nReleaseY;
        if (m_nFrames < FRAMES && std::abs(along) > REACH)
            m_Fling.Start(along, STEPS);
        else
            m_Fling.Start(along, 0);  // settles back to the resting place
    }
}

void CWheelTouch::UpdateFlying(CMenu& menu) {
    const int step = m_Fling.Frame(m_nOffset, kAxis);
    if (step < 0) menu.OnItemPageUp();
    if (step > 0) menu.OnItemPageDown();
}

// ---- drawing ----

void DrawCarousel(CGraphics* g, CMenuFactory* f, CGLImage* shadow, int offset, const int* teams,
                  const unsigned* colours) {
    for (int i = 0; i < 7; ++i) {
        // Moving left, the first flag would slide further over the area column.
        if (i == 0 && offset < 0) continue;
        const int x = offset + 72 * i + 73, y = 70;
        // Flags grow towards x = 290: at rest the middle one, at 289, is drawn at about 1.5 and
        // the first, at 73, at about 0.98.
        float scale = 1.0f + (210.0f - static_cast<float>(std::abs(x - 290))) / 420.0f;
        if (scale < 0.2f) scale = 0.2f;
        if (i == 3 && shadow && !shadow->IsNull())
            g->DrawRegion(shadow, 0, 0, shadow->GetWidth(), shadow->GetHeight(), TRANS_NONE, x - shadow->GetWidth() / 2,
                          y - shadow->GetHeight() / 2 + 6, 0);
        CKeepColor keep(g);
        g->m_nColor = colours ? colours[i] : 0xFFFFFFFFu;
        if (scale != 1.0f) g->BeginScale(scale, scale, x, y);
        f->DrawFlag(g, teams[i], x - 23, y - 16);
        if (scale != 1.0f) g->EndScale();
    }
}

void DrawColumn(CGraphics* g, CMenuFactory* f, int offset, const int* areas, int count) {
    ASprite* badges = f->GetMenuSprite(CMenuFactory::SPRITE_ALPHA_BG);
    // Leaving before SetClip means no clip stays set.
    if (!badges) return;
    g->SetClip(0, 40, 100, 220);
    // Last to first, so upper badges cover lower ones where they overlap.
    for (int i = count - 1; i >= 0; --i) {
        if (areas[i] < 0) continue;
        // Each row is 0.1 smaller than the one above, and an offset of 50, one row's height, also
        // takes off 0.1, so sizes change smoothly during a drag. Row 4 at rest is 0.7.
        float scale = 1.1f - 0.1f * i - static_cast<float>(offset) / 500.0f;
        if (scale > 1.0f) scale = 1.0f;
        if (scale < 0.2f) continue;
        // Rows 0 and 1 are opaque, row 2 has 225, row 3 has 195.
        const int alpha = 255 - 30 * (i > 1 ? i - 1 : 0);
        // Row 0 rests at -10, above the clip's top edge at 40, and comes into view as the column
        // is pulled down.
        const int y = 50 * i + offset - 10;
        CKeepColor keep(g);
        g->m_nColor = static_cast<unsigned>(alpha) << 24 | 0xFFFFFFu;
        if (scale != 1.0f) g->BeginScale(scale, scale, 45, y + 20);
        badges->PaintFrame(g, 8 + areas[i], 20, y, 0, 0, 0);
        if (scale != 1.0f) g->EndScale();
    }
    g->ResetClip();
    // Drawn after the clip is lifted, over the badges, and moved by the same offset.
    badges->PaintFrame(g, 22, 50, offset + 70, 0, 0, 0);
}

}  // namespace FlagPages
