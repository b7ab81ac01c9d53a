// The menus' per-frame touch state, and the records of the menus' touch regions and touch event.
// The game object updates its touchpad once per frame from the shell's last touch; the online
// screens keep one of their own. Points are in the 480 x 320 landscape screen.
#pragma once

struct _TouchPoint {
    int x;
    int y;
};

struct _TouchRect {
    short x, y, width, height;
    // Left and top edges inside, right and bottom edges outside.
    bool Contain(const _TouchPoint& p) const { return x <= p.x && p.x < x + width && y <= p.y && p.y < y + height; }
};

// The menu touch event.
struct _event {
    enum { STATE_NONE = 0, STATE_PRESSED = 1, STATE_RELEASED = 2, STATE_HELD = 3 };
    unsigned char bPressed;  // pressed this frame
    unsigned char nState;
    int x;
    int y;
};

// The display's orientation code as an index of per-orientation tables (the code is 1 throughout).
int OrientationToIndex(int code);

class CTouchpad {
public:
    CTouchpad() {}
    void Update(float x, float y, bool down);
    bool IsClicked() const { return m_bDown && !m_bPrevDown; }
    bool IsUp() const { return !m_bDown && m_bPrevDown; }
    bool IsMoving() const { return m_bDown && (m_nX != m_nPrevX || m_nY != m_nPrevY); }
    void SetTouchEvent(_event& e) const;

    int m_nFrame = 0;
    int m_nX = 0, m_nY = 0;
    int m_nPrevX = 0, m_nPrevY = 0;
    unsigned char m_bDown = 0;
    unsigned char m_bPrevDown = 0;
    int m_nPressFrame = 0;      // frame of the last press
    int m_nPressFrameKept = 0;  // the copy of it kept on the frames in between
};
