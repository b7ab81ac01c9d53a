// The display object kept beside the graphics: the display mode (0, the one landscape layout, unless
// the game object sets another) and an orientation code.
#pragma once

// The logical screen every 2D screen lays out in: 480 x 320, landscape. It is drawn into the 320 x 480
// portrait space of the device's portrait surface (DEVICE_WIDTH x DEVICE_HEIGHT pixels).
enum : int { SCREEN_WIDTH = 480, SCREEN_HEIGHT = 320, DEVICE_WIDTH = 480, DEVICE_HEIGHT = 800 };

class CDisplay {
public:
    CDisplay() {}
    ~CDisplay() {}
    int GetDisplayMode() const { return m_nDisplayMode; }
    void SetDisplayMode(int mode) { m_nDisplayMode = mode; }
    // No effect on this device: there is no screen of its own to set up or update.
    bool InitializeScreen() { return true; }
    void UpdateScreen(int) {}
    void ResetScreen(int, int) {}

    int m_nDisplayMode = 0;
    int m_nOrientation = 1;
    void* m_pScreen = nullptr;  // the one screen slot; stays empty
};
