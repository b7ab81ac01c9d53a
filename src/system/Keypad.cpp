/*
 * Turns one word of key bits per frame into edges, double presses and a direction. Update or
 * UpdateKeyStatusRemote shifts the words, then EdgeStep compares them and CacheStep derives the
 * last action and direction. The timers count calls, so one of the two must run exactly once per
 * frame.
 */
#include "system/Keypad.h"
#include "game/GameAccess.h"

CKeypad::CKeypad(CGame* game) : m_pGame(game) {}

void CKeypad::Update() {
    m_nPrevious = m_nHeld;
    m_nHeld = m_nAccumulator;
    // Producers must set a key's bits again each frame, or it reads as released.
    m_nAccumulator = 0;
    EdgeStep();
}

void CKeypad::UpdateKeyStatusRemote(unsigned int bits) {
    m_nPrevious = m_nHeld;
    m_nHeld = static_cast<int>(bits);
    EdgeStep();
}

void CKeypad::EdgeStep() {
    m_nPressed = m_nHeld & ~m_nPrevious;
    m_nReleased = m_nPrevious & ~m_nHeld;

    // Runs before detection so that a double press found this frame is not erased. The mask stays
    // readable for twenty further frames.
    if (m_nDoubleHold > 0)
        m_nDoubleHold--;
    else
        m_nDoublePressed = 0;

    if (m_nPressed != 0 || m_nDoubleWindow > 0) {
        if (m_nPressed != 0) {
            // The whole pressed words must match, so a second press that includes another key
            // starts a new window.
            if (m_nDoubleWindow > 0 && m_nPressed == m_nLastPressed) {
                m_nDoublePressed = m_nPressed;
                m_nDoubleHold = DOUBLE_HOLD;
            } else {
                m_nLastPressed = m_nPressed;
                m_nDoubleWindow = DOUBLE_WINDOW;
            }
        }
        // A second identical press counts on any of the nine frames after the first.
        if (--m_nDoubleWindow == 0) m_nLastPressed = 0;
    }
    // A paused match freezes the last action, direction and counters, while the masks above keep
    // updating.
    if (!IsMatchPaused()) CacheStep();
}

bool CKeypad::IsMatchPaused() const { return GameAccess::MatchPaused(m_pGame); }

void CKeypad::CacheStep() {
    int p = m_nPressed;
    // When several of these keys go down together, the first test that matches wins.
    if (p & 0x400)
        m_nLastActionKey = 0x400;
    else if (p & (0x800 | 0x10000))
        m_nLastActionKey = (p & 0x800) ? 0x800 : 0x10000;
    else if (p & (0x20 | 0x1))
        m_nLastActionKey = (p & 0x20) ? 0x20 : 0x1;

    static const int kCounted[4] = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN};
    for (int i = 0; i < 4; ++i) {
        if (p & kCounted[i])
            m_nDirCounter[i] = 0;
        else if (m_nDirCounter[i] < COUNTER_MAX)
            m_nDirCounter[i]++;
    }

    int h = m_nHeld;
    bool U = h & KEY_UP, L = h & KEY_LEFT, R = h & KEY_RIGHT, D = h & KEY_DOWN;
    // Up tapped, then Right pressed two frames later, still gives 2. Held pairs are tested before
    // recent ones and single arrows last; with no direction key held the old direction stays.
    bool cU = m_nDirCounter[0] <= RECENT, cL = m_nDirCounter[1] <= RECENT;
    bool cR = m_nDirCounter[2] <= RECENT, cD = m_nDirCounter[3] <= RECENT;
    // Near-simultaneous presses of two arrows read as the diagonal.
    if ((U && R) || (h & KEY_UP_RIGHT))
        m_nDirection = 2;
    else if ((D && R) || (h & KEY_DOWN_RIGHT))
        m_nDirection = 6;
    else if ((D && L) || (h & KEY_DOWN_LEFT))
        m_nDirection = 10;
    else if ((U && L) || (h & KEY_UP_LEFT))
        m_nDirection = 14;
    else if ((U && cR) || (cU && R))
        m_nDirection = 2;
    else if ((D && cR) || (cD && R))
        m_nDirection = 6;
    else if ((D && cL) || (cD && L))
        m_nDirection = 10;
    else if ((U && cL) || (cU && L))
        m_nDirection = 14;
    else if (U)
        m_nDirection = 0;
    else if (R)
        m_nDirection = 4;
    else if (L)
        m_nDirection = 12;
    else if (D)
        m_nDirection = 8;
}

void CKeypad::ClearCache(bool lastAction, bool direction) {
    if (lastAction) m_nLastActionKey = -1;
    // 0 already means up, so -1 marks no direction.
    if (direction) m_nDirection = -1;
    // A B tap stays readable in open play while the ball is loose.
    const bool keepTap = !GameAccess::HasMatch(m_pGame) || GameAccess::LooseBallInOpenPlay(m_pGame);
    m_nDoublePressed = keepTap ? (m_nDoublePressed & 0x200000) : 0;
}
