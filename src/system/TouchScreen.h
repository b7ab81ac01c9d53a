// The match's virtual pad: every touch is sorted into one of nine screen zones, followed frame by frame
// and read as taps, holds and swipes; the left half runs a floating stick and the sensor gives shakes and
// tilts. The result is written as key bits into the main keypad's accumulator, so the match reads touch
// play like keys. The shell feeds touches and acceleration; the match-playing state runs Update.
#pragma once

class CGame;
class CKeypad;
class CIndexedImage;

// A touch in the 320 x 480 portrait space.
struct TouchPoint {
    short x;
    short y;
};

// One zone's touch, from its begin to its end.
struct TouchStatusB {
    int nId;          // 0 = none
    int nBeginFrame;  // touch screen frame of the begin
    TouchPoint start, prev, cur;
    unsigned char nGesture;  // TOUCH_STATE of the last read
    unsigned char bDown;
};

// True while a finger is on the screen (set by a touch begin, cleared by a touch end).
extern bool g_bMousePressed;
// Key bits of the stick's eight directions, clockwise from up-left.
extern const int g_KeyMaps[8];

class CTouchScreen {
public:
    enum TOUCH_TYPE {
        TOUCH_PAUSE = 0,
        TOUCH_TOP_LEFT = 1,
        TOUCH_TOP = 2,
        TOUCH_STICK = 3,
        TOUCH_A = 4,
        TOUCH_B = 5,
        TOUCH_SLOWER = 6,
        TOUCH_FASTER = 7,
        TOUCH_REST = 8,
        TOUCH_NONE = 9,
        TOUCH_ZONES = 9,
    };
    enum TOUCH_STATE { STATE_NONE = 0, STATE_TAP = 1, STATE_UP = 2, STATE_DOWN = 3, STATE_LEFT = 4, STATE_RIGHT = 5 };
    enum { IDLE_STICK = 80, NO_DIRECTION = 255, SHAKE_LIMIT = 8400 };

    explicit CTouchScreen(CGame* game);
    ~CTouchScreen();

    void TouchBegan(const TouchPoint& p, int id);
    void TouchMoved(const TouchPoint& p, int id);
    void TouchEnded(const TouchPoint& p, int id);
    // Acceleration in g; kept in hundredths.
    void UpdateAccelerometer(double x, double y, double z, double);
    // mode 2: a throw-in taken by the user's team (played by tilting); else 0.
    void Update(int mode);
    void ClearAll();
    void SetAccEnable(bool on);
    bool IsButtonEnable(TOUCH_TYPE zone) const { return zone >= 0 && zone < TOUCH_ZONES && m_Status[zone].bDown; }
    void OperateKey(int bits, bool on);

    // Zone of a portrait point (the table is in landscape coordinates); TOUCH_NONE outside every zone.
    int GetTouchType(const TouchPoint& p) const;
    // Gesture of a zone's touch from its start and current point.
    int GetState(int zone) const;
    // The direction map's byte at (mx, my) of the stick's map space; 255 outside the map.
    int GetDirection(int mx, int my) const;
    // Takes the direction map (owned); one without pixels is dropped.
    void SetDirMap(CIndexedImage* map);
    // Width and height of the direction map; 0 without one.
    void MapSize(int& w, int& h) const;

    int m_nAccChange = 0;                                            // last squared change, hundredths
    int m_nThrowInFrames = 0;                                        // capped at 50
    int m_nStickCentreX = IDLE_STICK, m_nStickCentreY = IDLE_STICK;  // portrait
    int m_nStickX = IDLE_STICK, m_nStickY = IDLE_STICK;              // the knob that is drawn, portrait
    bool m_bFloatingStick = true;
    bool m_bShakeSprint = false;
    bool m_bStickSprint = false;
    int m_nShakeFrames = 20;  // frames since the last shake toggle
    CGame* m_pGame;
    CKeypad* m_pKeypad;
    int m_nFrame = 0;
    TouchStatusB m_Status[TOUCH_ZONES];
    int m_nLastStickDir = NO_DIRECTION;  // negated when the stick is released
    int m_nPrevStickBegin = 0;
    int m_nStickRelease = 0;
    CIndexedImage* m_pDirMap = nullptr;
    int m_nAcc[3] = {0, 0, 0};  // hundredths of g
    int m_nPrevAcc[3] = {0, 0, 0};
    int m_nControlMode = 1;  // 1, or 15 with acceleration control
    bool m_bAccControl = false;
    bool m_bTouchPadMode = true;  // the pad on the screen steers (the match settings' touch pad)
    bool m_bStickTouchActive = false;
    bool m_bRestTouched = false;

    struct Rect {
        short left, top, right, bottom;  // landscape, both corners inside
    };
    static const Rect TouchRegiion[10];

private:
    int ZoneOfId(int id) const;
    int Elapsed(int zone) const { return m_nFrame - m_Status[zone].nBeginFrame; }
    bool InMatch() const;
    void UpdateStick();
    void UpdateButtonB();
    void UpdateButtonA();
    void UpdateSpeed(int zone);
    void UpdateRest();
    void UpdateShake();
    void UpdateThrowIn();
    int AccChange() const;
    void LoadDirMap();
};
