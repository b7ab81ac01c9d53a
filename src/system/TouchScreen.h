// The match's virtual pad: screen zones and gestures turned into key bits.
#pragma once

class CGame;

struct _TouchPoint {
    short x;
    short y;
};

// True while a finger is on the screen (set by TouchBegan, cleared by TouchEnded).
extern bool g_bMousePressed;

class CTouchScreen {
public:
    explicit CTouchScreen(CGame* game) : m_pGame(game) {}
    void UpdateAccelerometer(float x, float y, float z, int) {
        m_fAcc[0] = x;
        m_fAcc[1] = y;
        m_fAcc[2] = z;
    }
    void TouchBegan(_TouchPoint p, int id);
    void TouchMoved(_TouchPoint p, int id);
    void TouchEnded(_TouchPoint p, int id);

    CGame* m_pGame;
    int m_nControlScheme = 1;
    int m_nTouchMode = 0;
    int m_nStickCentre = 0;
    float m_fAcc[3] = {0, 0, 0};
};
