#include "game/menu_iphone/cup/FlagPages.h"
#include <cstdlib>
#include "game/menu_iphone/Menu.h"
#include "system/Touchpad.h"

namespace FlagPages {

int g_bIsChangeFlag = 0;
int nDragType = 0;

const Axis CWheelTouch::kAxis{100, 99, {1, 5, 5, 10}};

void Fling::Start(int direction, int count) {
    active = true;
    dir = direction < 0 ? -1 : 1;
    steps = count;
}

int Fling::Frame(int& offset, const Axis& axis) {
    if (!active) return 0;
    if (steps <= 0) {
        // Steps used up: back to the resting place, where the fling ends.
        if (offset > 0)
            offset -= axis.speed[0];
        else if (offset < 0)
            offset += axis.speed[0];
        if (offset == 0) active = false;
        return 0;
    }
    offset += axis.speed[steps < 3 ? steps : 3] * dir;
    if (offset > axis.pass || offset < -axis.pass) {
        --steps;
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

void CFlagPageTouch::UpdateTouchTeamPage(const CTouchpad& tp, CMenu& menu, bool columnHeld) {
    const Params& p = m_Params;
    const int x = tp.m_nX, y = tp.m_nY;
    const bool onColumn = x >= 0 && x < p.columnX1 && y >= p.rowY0 && y < p.columnY1;
    const bool onRow = x >= p.columnX1 && y >= p.rowY0 && y < p.rowY1;
    if (tp.IsClicked()) {
        m_nStartX = m_nReleaseX = x;
        m_nStartY = m_nReleaseY = y;
        m_nFrames = 0;
        m_Fling = Fling();
        g_bIsChangeFlag = 0;
        nDragType = onColumn ? 1 : onRow ? -1 : 0;
        m_bDragging = nDragType != 0;
        m_bRowMode = onRow;
        return;
    }
    if (tp.m_bDown && m_bDragging) {
        if (!onColumn) {
            m_bRowMode = true;
            int d = x - m_nStartX;
            if (x < 270 || x > 310) d += (x - 310) / 150;
            const int want = d > p.rowStep ? 1 : d < -p.rowStep ? -1 : 0;
            if (want != g_bIsChangeFlag) {
                // Back inside the threshold (or across it at once): the pending step is undone first.
                if (g_bIsChangeFlag == 1) menu.OnItemMoveUp();
                if (g_bIsChangeFlag == -1) menu.OnItemMoveDown();
                if (want == 1) menu.OnItemMoveDown();
                if (want == -1) menu.OnItemMoveUp();
                g_bIsChangeFlag = want;
            }
            const int spacing = p.row.spacing;
            if (g_bIsChangeFlag == 1 && d > p.rowRebase) {
                m_nStartX = x - p.rowBack;
                m_nRowOffset = p.rowBack;
                g_bIsChangeFlag = 0;
            } else if (g_bIsChangeFlag == -1 && d < -p.rowRebase) {
                m_nStartX = x + p.rowBack;
                m_nRowOffset = -p.rowBack;
                g_bIsChangeFlag = 0;
            } else {
                m_nRowOffset = g_bIsChangeFlag == 1 ? d - spacing : g_bIsChangeFlag == -1 ? d + spacing : d;
            }
        } else {
            m_bRowMode = false;
            if (!columnHeld) {
                if (m_nColumnOffset <= -p.columnStep) {
                    menu.OnItemMoveLeft();
                    m_nStartY = y - p.columnKeep;
                } else if (m_nColumnOffset >= p.columnStep) {
                    menu.OnItemMoveRight();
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
        const int along = m_bRowMode ? x - m_nReleaseX : y - m_nReleaseY;
        const int reach = m_bRowMode ? p.rowReach : p.columnReach;
        if (m_nFrames < p.flingFrames && std::abs(along) > reach && !(columnHeld && !m_bRowMode)) {
            m_Fling.Start(along, p.flingSteps);
            m_bFlingOnRow = m_bRowMode;
        }
        m_nRowOffset = m_nColumnOffset = 0;
        g_bIsChangeFlag = 0;
    }
}

void CFlagPageTouch::UpdateTouchFlying(CMenu& menu) {
    if (!m_Fling.active) return;
    if (m_bFlingOnRow) {
        const int step = m_Fling.Frame(m_nRowOffset, m_Params.row);
        if (step < 0) menu.OnItemMoveUp();
        if (step > 0) menu.OnItemMoveDown();
    } else {
        const int step = m_Fling.Frame(m_nColumnOffset, m_Params.column);
        if (step < 0) menu.OnItemMoveLeft();
        if (step > 0) menu.OnItemMoveRight();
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
        if (inside) m_Fling = Fling();
        return;
    }
    if (tp.m_bDown && m_bDragging) {
        if (inside) {
            m_nOffset = y - m_nStartY;
            if (m_nOffset < -TURN) {
                menu.OnItemPageUp();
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

}  // namespace FlagPages
