// The perspective camera of the 3D engine.
#pragma once

class CGame;

class GL3DCamera {
public:
    void Init(CGame*, bool) {}
};
