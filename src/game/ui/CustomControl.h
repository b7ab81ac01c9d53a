// Custom controls (the on-screen keyboard and edit boxes) that take the touch while editing.
#pragma once

class CGraphics;

class CCustomControl {
public:
    virtual ~CCustomControl() {}
    // True while the keyboard or an edit box is being used.
    static bool s_bIsEditMode;
    static void HandlerEvent(int x, int y, bool pressed);
    static void Render(CGraphics* g);
};
