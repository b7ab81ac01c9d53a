// Key state from a word of key bits delivered once per frame: held, pressed and released masks, double
// presses, the last action key and a direction code. The game object owns three (its own, and the two
// that receive a multiplayer peer's bits); producers such as the touch pad write into the accumulator.
#pragma once

class CGame;

class CKeypad {
public:
    // Key bits of a phone keypad; as directions 2/4/6/8 and the corners around key 5.
    enum {
        KEY_UP_LEFT = 0x2,
        KEY_UP = 0x4,
        KEY_UP_RIGHT = 0x8,
        KEY_LEFT = 0x10,
        KEY_RIGHT = 0x40,
        KEY_DOWN_LEFT = 0x80,
        KEY_DOWN = 0x100,
        KEY_DOWN_RIGHT = 0x200,
    };
    enum { DOUBLE_WINDOW = 10, DOUBLE_HOLD = 20, COUNTER_MAX = 128, RECENT = 2 };

    explicit CKeypad(CGame* game);

    // The frame step of the device's own keypad: the accumulator becomes the held word.
    void Update();
    // The frame step of a keypad fed by a multiplayer peer.
    void UpdateKeyStatusRemote(unsigned int bits);
    void ClearCache(bool lastAction, bool direction);
    bool IsKeyHold(int mask) const { return (m_nHeld & mask) != 0; }
    bool IsKeyDoublePressed(int mask) const { return (m_nDoublePressed & mask) != 0; }
    // No effect on this device: key state arrives as bits through Update and UpdateKeyStatusRemote.
    void KeyPressed(int) {}
    void KeyReleased(int) {}
    void TranslateKey(int) {}

    CGame* m_pGame;
    int m_nPrevious = 0;
    int m_nHeld = 0;  // the current word
    int m_nReserved0 = 0;
    int m_nReserved1 = 0;
    int m_nPressed = 0;   // held & ~previous
    int m_nReleased = 0;  // previous & ~held
    int m_nLastPressed = 0;
    int m_nDoublePressed = 0;
    int m_nDoubleWindow = 0;  // frames
    int m_nDoubleHold = 0;    // frames
    int m_nReserved2 = 0;
    int m_nLastActionKey = 0;
    int m_nDirection = 0;  // 0 up .. 14 up-left in steps of 2 clockwise; -1 after a reset
    // Frames since up, left, right and down were last pressed, stopping at 128.
    unsigned char m_nDirCounter[4] = {0, 0, 0, 0};
    int m_nAccumulator = 0;

private:
    void EdgeStep();
    void CacheStep();
    bool IsMatchPaused() const;
};
