// The display object kept beside the graphics: one display mode (0) and an orientation code.
#pragma once

class CDisplay {
public:
    CDisplay() {}
    ~CDisplay() {}
    // No effect on this device: one landscape display mode (0), and no screen of its own to set up or update.
    int GetDisplayMode() const { return 0; }
    bool InitializeScreen() { return true; }
    void UpdateScreen(int) {}
    void ResetScreen(int, int) {}

    int m_nOrientation = 1;
    void* m_pScreen = nullptr;  // the one screen slot; stays empty
};
