// Key state from key bits: pressed this frame, held and released masks.
#pragma once

class CGame;

class CKeypad {
public:
    explicit CKeypad(CGame* game) : m_pGame(game) {}
    void Update() {}

    CGame* m_pGame;
    int m_nPressed = 0;
    int m_nHeld = 0;
    int m_nReleased = 0;
};
