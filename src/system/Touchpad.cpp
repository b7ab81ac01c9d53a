/*
 * Turns raw touch samples into press, hold and release states. Update moves the current point and
 * flag into the previous ones before storing the new sample, and IsClicked and SetTouchEvent
 * compare the two, so an extra Update between them loses the press.
 */
#include "system/Touchpad.h"

int OrientationToIndex(int code) {
    switch (code) {
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        default: return 0;
    }
}

void CTouchpad::Update(float x, float y, bool down) {
    m_nFrame++;
    m_nPrevX = m_nX;
    m_nPrevY = m_nY;
    m_bPrevDown = m_bDown;
    m_nX = static_cast<int>(x);
    m_nY = static_cast<int>(y);
    m_bDown = down ? 1 : 0;
    if (IsClicked()) {
        // No movement on the first frame of a touch.
        m_nPrevX = m_nX;
        m_nPrevY = m_nY;
        m_nPressFrame = m_nFrame;
    } else {
        m_nPressFrameKept = m_nPressFrame;
    }
}

void CTouchpad::SetTouchEvent(_event& e) const {
    e.bPressed = IsClicked() ? 1 : 0;
    e.x = m_nX;
    e.y = m_nY;
    if (m_bDown)
        e.nState = m_bPrevDown ? _event::STATE_HELD : _event::STATE_PRESSED;
    else
        e.nState = m_bPrevDown ? _event::STATE_RELEASED : _event::STATE_NONE;
}
