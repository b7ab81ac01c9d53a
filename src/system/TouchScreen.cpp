/*
 * Turns touches and accelerometer readings into key bits in the main keypad's accumulator.
 * TouchBegan gives a finger to the zone it lands in, TouchMoved and TouchEnded find that zone
 * again by touch id, and Update, run once a frame, reads the stored status of the zones and sets
 * or clears their keys. The touch handlers write no keys, so a press or release shows only at the
 * next Update. Timings are counted in m_nFrame, which Update advances. Touch points are portrait,
 * while the zone table is landscape.
 */
#include "system/TouchScreen.h"
#include <cstdio>
#include <cstring>
#include "bada/Kavrin.h"
#include "game/GameAccess.h"
#include "osp/Log.h"
#include "system/Display.h"
#include "system/IndexedImage.h"
#include "system/Keypad.h"
#include "system/MemoryStream.h"

bool g_bMousePressed = false;

// Indexed by the direction map's byte, 0 to 7, so the order must match the values painted in the
// map.
const int g_KeyMaps[8] = {0x2, 0x4, 0x8, 0x40, 0x200, 0x100, 0x80, 0x10};

// The last rectangle is read by no test.
// clang-format off
const CTouchScreen::Rect CTouchScreen::TouchRegiion[10] = {
    {0, 0, 40, 40},     {0, 0, 40, 70},    {175, 0, 370, 40}, {0, 0, 240, 320},   {287, 232, 373, 313},
    {387, 232, 473, 313}, {374, 0, 434, 40}, {420, 0, 480, 40}, {0, 0, 480, 320}, {270, 210, 480, 320},
};
// clang-format on

namespace {

// The union of g_KeyMaps. UpdateStick clears these on release, so a bit missing here would stay
// set.
const int kDirBits = 0x2 | 0x4 | 0x8 | 0x10 | 0x40 | 0x80 | 0x100 | 0x200;
const int kStartFrames = 6;  // a tap must outlast these before it counts as held
const int kTapFrames = 30;   // a release within these is a tap
const int kStickRestFrames = 5;

// Integer square root, rounded down, found bit by bit from the largest power of four not above v.
// For v = 10, bit 4 leaves v = 6 and r = 4, then bit 1 gives r = 3.
int ISqrt(long long v) {
    if (v <= 0) return 0;
    long long r = 0, bit = 1LL << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<int>(r);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CTouchScreen::CTouchScreen(CGame* game) : m_pGame(game), m_pKeypad(GameAccess::MainKeypad(game)) {
    // m_Status has no initialiser of its own. LoadDirMap can delete first because m_pDirMap starts
    // as null.
    std::memset(m_Status, 0, sizeof m_Status);
    LoadDirMap();
}

CTouchScreen::~CTouchScreen() { delete m_pDirMap; }

void CTouchScreen::LoadDirMap() {
    delete m_pDirMap;
    m_pDirMap = nullptr;
    CMemoryStream stream("DirMap.gtx");
    if (stream.GetLength() <= 0) {
        AppLogException("CTouchScreen: DirMap.gtx not found");
        return;
    }
    SetDirMap(new CIndexedImage(stream));
}

// Takes ownership and frees the previous map. Null leaves no map, and GetDirection then answers
// NO_DIRECTION everywhere.
void CTouchScreen::SetDirMap(CIndexedImage* map) {
    delete m_pDirMap;
    m_pDirMap = map;
    if (!m_pDirMap) return;
    // The map is read as data, never drawn: no pixel is transparent.
    m_pDirMap->m_nFlags &= static_cast<unsigned char>(~CImage::FLAG_KEYED);
    if (!m_pDirMap->m_pPixels || m_pDirMap->m_nWidth == 0 || m_pDirMap->m_nHeight == 0) {
        AppLogException("CTouchScreen: DirMap.gtx is empty");
        delete m_pDirMap;
        m_pDirMap = nullptr;
    }
}

void CTouchScreen::MapSize(int& w, int& h) const {
    w = m_pDirMap ? m_pDirMap->m_nWidth : 0;
    h = m_pDirMap ? m_pDirMap->m_nHeight : 0;
}

int CTouchScreen::GetDirection(int mx, int my) const {
    int w = 0, h = 0;
    MapSize(w, h);
    // mx counts from 1 and my from 0. Without a map h is 0, so every mx fails here and the null
    // map is never read.
    if (mx < 1 || mx > h || my < 0 || my >= w) return NO_DIRECTION;
    const unsigned char* pixels = static_cast<const unsigned char*>(m_pDirMap->m_pPixels);
    // Rows are stored bottom first: mx = h reads row 0 and mx = 1 reads row h - 1.
    return pixels[(h - mx) * m_pDirMap->m_nPitch + my];
}

bool CTouchScreen::InMatch() const { return GameAccess::InMatch(m_pGame); }

int CTouchScreen::GetTouchType(const TouchPoint& p) const {
    // Portrait to landscape: the point (300, 10) becomes (10, 20), which lies in zone 0.
    int lx = p.y, ly = SCREEN_HEIGHT - p.x;
    int zone = TOUCH_NONE;
    // The first match wins, so table order matters. The small zones must come before TOUCH_REST,
    // which covers the whole screen; where the two speed buttons overlap (420 to 434), the slower
    // one is taken.
    for (int i = 0; i < TOUCH_ZONES; ++i) {
        const Rect& r = TouchRegiion[i];
        if (lx >= r.left && lx <= r.right && ly >= r.top && ly <= r.bottom) {
            zone = i;
            break;
        }
    }
    if (zone == TOUCH_SLOWER || zone == TOUCH_FASTER) {
        // The speed buttons exist only while the computer plays itself.
        if ((InMatch() && !GameAccess::ComputerOnlyMatch(m_pGame)) || GameAccess::Replaying(m_pGame)) zone = TOUCH_REST;
    }
    return zone;
}

int CTouchScreen::ZoneOfId(int id) const {
    // Id 0 marks a free zone, so it must not match one.
    if (id == 0) return TOUCH_NONE;
    for (int i = 0; i < TOUCH_ZONES; ++i)
        if (m_Status[i].nId == id) return i;
    return TOUCH_NONE;
}

static void StoreMouse(const TouchPoint& p) {
    g_mouseX = p.y;
    g_mouseY = SCREEN_HEIGHT - p.x;
}

void CTouchScreen::TouchBegan(const TouchPoint& p, int id) {
    StoreMouse(p);
    g_bMousePressed = true;
    int zone = GetTouchType(p);
    if (zone == TOUCH_NONE) return;
    TouchStatusB& s = m_Status[zone];
    s.bDown = 1;
    // A second finger in the same zone takes it over; the first finger's id is then found nowhere
    // and its moves and end are ignored.
    s.nId = id;
    s.start = s.prev = s.cur = p;
    s.nBeginFrame = m_nFrame;
    s.nGesture = STATE_NONE;
    m_bStickTouchActive = true;
    // The floating stick is centred under the finger, but the centre is kept 80 units inside the
    // 320 x 480 screen. A touch at (20, 50) gets centre (80, 80), so it already counts as a push.
    if (zone == TOUCH_STICK && InMatch() && m_nFrame - m_nStickRelease > kStickRestFrames) {
        m_nStickCentreX = Clamp(p.x, 80, 240);
        m_nStickCentreY = Clamp(p.y, 80, 400);
        m_nStickX = p.x;
        m_nStickY = p.y;
    }
}

void CTouchScreen::TouchMoved(const TouchPoint& p, int id) {
    StoreMouse(p);
    // The zone comes from the id, not the position, so a finger that slides out keeps driving the
    // zone it started in.
    int zone = ZoneOfId(id);
    if (zone == TOUCH_NONE) return;
    m_Status[zone].prev = m_Status[zone].cur;
    m_Status[zone].cur = p;
}

void CTouchScreen::TouchEnded(const TouchPoint& p, int id) {
    StoreMouse(p);
    g_bMousePressed = false;
    int zone = ZoneOfId(id);
    if (zone == TOUCH_NONE) return;
    TouchStatusB& s = m_Status[zone];
    s.prev = s.cur;
    // The gesture and begin frame are kept, because the next Update needs them to tell whether the
    // release was a tap.
    s.bDown = 0;
    s.cur = p;
    s.nId = 0;
    if (zone == TOUCH_STICK) {
        m_nPrevStickBegin = s.nBeginFrame;
        m_nStickRelease = m_nFrame;
        // The negated direction marks a released stick: after a release in direction 3 the value
        // is -3, and a new touch in direction 3 matches it in UpdateStick.
        m_nLastStickDir = -m_nLastStickDir;
        m_bStickTouchActive = false;
    }
}

// Kept within +-1000 g so that the squared change cannot overflow.
static int Hundredths(double v) {
    // Written as a negated test so that NaN also lands here and becomes 0.
    if (!(v > -1000.0)) return v != v ? 0 : -100000;
    if (v >= 1000.0) return 100000;
    return static_cast<int>(v * 100);
}

void CTouchScreen::UpdateAccelerometer(double x, double y, double z, double) {
    m_nAcc[0] = Hundredths(x);
    m_nAcc[1] = Hundredths(y);
    m_nAcc[2] = Hundredths(z);
}

int CTouchScreen::GetState(int zone) const {
    const TouchStatusB& s = m_Status[zone];
    int dx = s.cur.x - s.start.x, dy = s.cur.y - s.start.y;
    int d = dx * dx + dy * dy;
    // A swipe is a move of more than 20 units, or of more than 5 if it also left the zone.
    // Anything less is a tap.
    bool swipe = d > 400 || (d > 25 && GetTouchType(s.cur) != zone);
    if (!swipe) return STATE_TAP;
    int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // Portrait y runs to the right in landscape and portrait x runs up. A move from (100, 420) to
    // (125, 425) has dx 25 and dy 5, so it is STATE_UP; equal lengths count as vertical.
    if (adx < ady) return dy > 0 ? STATE_RIGHT : STATE_LEFT;
    return dx > 0 ? STATE_UP : STATE_DOWN;
}

// A bit set here stays until it is cleared, so the Update parts also clear their own keys once a
// touch is over.
void CTouchScreen::OperateKey(int bits, bool on) {
    if (!m_pKeypad) return;
    if (on)
        m_pKeypad->m_nAccumulator |= bits;
    else
        m_pKeypad->m_nAccumulator &= ~bits;
}

void CTouchScreen::ClearAll() {
    // Fingers still down are forgotten: their ids no longer match a zone, so they do nothing until
    // they touch again.
    std::memset(m_Status, 0, sizeof m_Status);
    m_nFrame = 0;
    if (m_pKeypad) m_pKeypad->m_nAccumulator = 0;
    m_nLastStickDir = NO_DIRECTION;
}

void CTouchScreen::SetAccEnable(bool on) {
    m_nControlMode = on ? 15 : 1;
    m_bAccControl = on;
}

void CTouchScreen::Update(int mode) {
    m_nFrame++;
    // Done before the mode test, so the pause key works during a throw-in too.
    OperateKey(0x100000, m_Status[TOUCH_PAUSE].bDown != 0);
    if (mode == 2) {
        m_nControlMode = 15;
        UpdateThrowIn();
        return;
    }
    // With a fixed stick, or no active touch, the centre goes back to (80, 80), the point
    // UpdateStick uses as the middle of the map.
    if (!m_bStickTouchActive || !m_bFloatingStick) {
        m_nStickCentreX = m_nStickCentreY = IDLE_STICK;
        m_nStickX = m_nStickY = IDLE_STICK;
    }
    UpdateStick();
    UpdateButtonB();
    UpdateButtonA();
    UpdateSpeed(TOUCH_SLOWER);
    UpdateSpeed(TOUCH_FASTER);
    UpdateRest();
    // Must follow UpdateStick, which decides both sprint flags that UpdateShake turns into the
    // sprint key.
    UpdateShake();
    m_nControlMode = m_bAccControl ? 15 : 1;
}

void CTouchScreen::UpdateStick() {
    TouchStatusB& s = m_Status[TOUCH_STICK];
    if (!s.bDown) {
        OperateKey(kDirBits | 0x800000, false);
        // Cleared on every frame without a stick touch, so a sprint started by shaking lasts only
        // while the stick is held.
        m_bShakeSprint = false;
        m_bStickSprint = false;
        return;
    }
    m_nStickX = s.cur.x;
    m_nStickY = s.cur.y;
    int sx = s.cur.x, sy = s.cur.y;
    // Two results are kept apart: m_nStickX and m_nStickY for the drawn knob, sx and sy for the
    // direction. A push of 100 sprints and draws the knob at 60; a push of 12 is looked up as 30.
    if (m_bFloatingStick) {
        int vx = sx - m_nStickCentreX, vy = sy - m_nStickCentreY;
        int len = ISqrt(static_cast<long long>(vx) * vx + static_cast<long long>(vy) * vy);
        m_bStickSprint = len > 70;
        if (len > 60) {
            // The knob stays on its ring while the finger goes further.
            m_nStickX = m_nStickCentreX + vx * 60 / len;
            m_nStickY = m_nStickCentreY + vy * 60 / len;
        } else if (len >= 10 && len < 30) {
            // A small push reads as a full one.
            sx = m_nStickCentreX + vx * 30 / len;
            sy = m_nStickCentreY + vy * 30 / len;
        }
    }
    int ox = sx - m_nStickCentreX, oy = sy - m_nStickCentreY;
    // With a fixed stick this gives back the finger's own position, as the centre is also 80.
    int mx = ox + IDLE_STICK, my = oy + IDLE_STICK;
    if (mx <= 0)
        mx = 1;
    else if (my <= 0)
        my = 1;
    int mapW = 0, mapH = 0;
    MapSize(mapW, mapH);
    if (my > mapW || mx > mapH) {
        // Beyond the map the point is pulled back to 60 units from the middle at the same angle:
        // an offset of (120, 0) is looked up at (140, 80).
        int len = ISqrt(static_cast<long long>(ox) * ox + static_cast<long long>(oy) * oy);
        if (len > 0) {
            mx = ox * 60 / len + IDLE_STICK;
            my = oy * 60 / len + IDLE_STICK;
        }
    }
    int dir = GetDirection(mx, my);
    bool inside = mx >= 1 && mx <= mapH && my >= 0 && my < mapW;  // the map's rows are stored bottom first
    // Map bytes above 8 keep the current keys and last direction. Byte 8 presses nothing but is
    // remembered as the last direction.
    if (dir > 8 && inside) return;
    if (dir >= 0 && dir < 8) OperateKey(g_KeyMaps[dir], true);
    if (!m_bFloatingStick && s.nBeginFrame - m_nPrevStickBegin < kStartFrames && dir == -m_nLastStickDir)
        m_bStickSprint = true;  // a double tap on a direction sprints
    m_nLastStickDir = dir;
}

void CTouchScreen::UpdateButtonB() {
    TouchStatusB& s = m_Status[TOUCH_B];
    if (s.bDown) {
        s.nGesture = static_cast<unsigned char>(GetState(TOUCH_B));
        switch (s.nGesture) {
            case STATE_TAP:
                // A touch that stays put becomes a hold from the seventh frame on; until then no
                // key is sent, as it may still be a tap.
                if (Elapsed(TOUCH_B) > kStartFrames) {
                    OperateKey(GameAccess::AtCorner(m_pGame) ? 0x10000 : 0x20, true);
                }
                break;
            case STATE_UP:
            case STATE_DOWN: OperateKey(0x10000, true); break;
            case STATE_LEFT: OperateKey(0x400, true); break;
            default: break;
        }
        return;
    }
    // The tap is sent on release, if fewer than 30 frames passed since the begin. Resetting the
    // gesture makes the next frame take the other branch, so the tap keys last one frame.
    if (s.nGesture == STATE_TAP && Elapsed(TOUCH_B) < kTapFrames) {
        s.nGesture = STATE_NONE;
        OperateKey(0x1 | 0x200000, true);
    } else {
        OperateKey(0x1 | 0x10000 | 0x20 | 0x400 | 0x200000, false);
    }
}

void CTouchScreen::UpdateButtonA() {
    TouchStatusB& s = m_Status[TOUCH_A];
    if (!s.bDown) {
        // While the finger is down bits are only added, so a tap that grows into a swipe keeps
        // 0x800 until this clears all three.
        OperateKey(0x800 | 0x1000 | 0x4000000, false);
        return;
    }
    s.nGesture = static_cast<unsigned char>(GetState(TOUCH_A));
    switch (s.nGesture) {
        case STATE_TAP: OperateKey(0x800, true); break;
        case STATE_UP:
        case STATE_DOWN: OperateKey(0x800 | 0x1000, true); break;
        case STATE_RIGHT: OperateKey(0x800 | 0x4000000, true); break;
        default: break;
    }
}

void CTouchScreen::UpdateSpeed(int zone) {
    TouchStatusB& s = m_Status[zone];
    if (s.bDown) {
        s.nGesture = static_cast<unsigned char>(GetState(zone));
        return;
    }
    if (s.nGesture != STATE_TAP) return;
    // Reset first so that one tap changes the speed once; a swipe does nothing.
    s.nGesture = STATE_NONE;
    GameAccess::ChangeComputerMatchSpeed(m_pGame, zone != TOUCH_SLOWER);
}

void CTouchScreen::UpdateRest() {
    TouchStatusB& s = m_Status[TOUCH_REST];
    if (s.bDown) {
        m_bRestTouched = true;
        const int holder = GameAccess::BallHolderTeam(m_pGame);
        // Only while a team holds the ball and it is not the user's; a negative holder is skipped.
        if (holder >= 0 && holder != GameAccess::UserSide()) OperateKey(0x400000, true);
        s.nGesture = static_cast<unsigned char>(GetState(TOUCH_REST));
        if (s.nGesture == STATE_TAP) {
            if (Elapsed(TOUCH_REST) > kStartFrames) OperateKey(0x4000, true);
        } else {
            OperateKey(0x8000, true);
        }
        return;
    }
    // The branches run on successive frames. After a 10-frame hold, frame 11 sends 0x4000, frame
    // 12 the tap keys, and frame 13 clears all. A 3-frame tap sends the tap keys on frame 4 and
    // 0x4000 on frame 7.
    if (m_bRestTouched && Elapsed(TOUCH_REST) > kStartFrames) {
        OperateKey(0x4000, true);
        m_bRestTouched = false;
    } else if (s.nGesture == STATE_TAP && Elapsed(TOUCH_REST) < kTapFrames) {
        s.nGesture = STATE_NONE;
        OperateKey(0x80000 | 0x2000, true);
    } else {
        OperateKey(0x2000 | 0x80000 | 0x4000 | 0x8000 | 0x400000, false);
    }
}

int CTouchScreen::AccChange() const {
    long long d = 0;
    for (int i = 0; i < 3; ++i) {
        // The sum needs 64 bits: readings reach 100000 either way, so one squared difference can
        // be 40000000000.
        long long v = m_nPrevAcc[i] - m_nAcc[i];
        d += v * v;
    }
    return d > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(d);
}

void CTouchScreen::UpdateShake() {
    m_nAccChange = AccChange();
    // A jump of 92 hundredths on one axis gives 8464 and passes the limit of 8400; 91 gives 8281
    // and does not. The frame count stops one shake from toggling the sprint repeatedly.
    if (m_nAccChange > SHAKE_LIMIT && m_nShakeFrames > 20) {
        m_bShakeSprint = !m_bShakeSprint;
        m_nShakeFrames = 0;
    } else {
        m_nShakeFrames++;
    }
    OperateKey(0x1000000, m_bShakeSprint || m_bStickSprint);
    std::memcpy(m_nPrevAcc, m_nAcc, sizeof m_nAcc);
    if (m_nThrowInFrames < 50) m_nThrowInFrames++;
}

void CTouchScreen::UpdateThrowIn() {
    m_nAccChange = AccChange();
    OperateKey(0x1, m_nAccChange > SHAKE_LIMIT);
    // Tilt beyond 0.05 g presses right (0x40) or left (0x10); between -5 and 5 both are released.
    OperateKey(0x40, m_nAcc[1] < -5);
    OperateKey(0x10, m_nAcc[1] > 5);
    std::memcpy(m_nPrevAcc, m_nAcc, sizeof m_nAcc);
    if (m_nThrowInFrames < 50) m_nThrowInFrames++;
}
