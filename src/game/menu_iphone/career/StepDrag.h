// A vertical drag over a list that moves it a row at a time: one step for every 13 pixels the finger
// travels, the count taken again from where the last step was made.
#pragma once

class CTouchpad;

class CStepDrag {
public:
    enum { STEP = 13 };
    // One frame of the finger: -1 for a step upward, 1 for one downward, 0 for none. A drag starts only
    // with a touch inside the region (x, y, w, h).
    int Update(const CTouchpad* tp, int x, int y, int w, int h);
    void Reset() { m_bDragging = false; }

private:
    bool m_bDragging = false;
    int m_nY = 0;
};
