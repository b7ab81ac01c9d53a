/*
 * Turns finger movement into single row steps, keeping between calls only whether a drag is on and
 * the height last counted from.
 */
#include "game/menu_iphone/career/StepDrag.h"
#include "system/Touchpad.h"

int CStepDrag::Update(const CTouchpad* tp, int x, int y, int w, int h) {
    if (!tp) return 0;
    if (tp->IsClicked()) {
        m_bDragging = tp->m_nX >= x && tp->m_nX < x + w && tp->m_nY >= y && tp->m_nY < y + h;
        m_nY = tp->m_nY;
        return 0;
    }
    if (!tp->m_bDown) {
        m_bDragging = false;
        return 0;
    }
    if (!m_bDragging) return 0;
    const int dy = tp->m_nY - m_nY;
    // Shorter moves leave m_nY alone, so slow movement adds up over frames. A jump of 40 pixels in
    // one frame still gives one step.
    if (dy > -STEP && dy < STEP) return 0;
    m_nY = tp->m_nY;
    return dy < 0 ? -1 : 1;
}
