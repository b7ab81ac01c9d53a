// The menus' per-frame touch state.
#pragma once

class CTouchpad {
public:
    void Update(int x, int y, bool pressed) {
        m_nX = x;
        m_nY = y;
        m_bPressed = pressed;
    }
    bool IsHeld() const { return m_bPressed; }
    bool IsReleased() const { return false; }

    int m_nX = 0, m_nY = 0;
    bool m_bPressed = false;
};
