// The fixed-point render device over OpenGL ES: transforms, matrix stack, render states, display lists.
#pragma once

class CGame;

class CM3DDevice2 {
public:
    explicit CM3DDevice2(CGame* game) : m_pGame(game) {}
    CGame* m_pGame;
};
