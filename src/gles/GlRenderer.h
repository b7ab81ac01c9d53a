// The 2D/3D renderer: resources that depend on the screen's aspect.
#pragma once

class CGame;

class GlRenderer {
public:
    // Frees and re-creates the resources that depend on the aspect.
    void InvertAspect(CGame*, void*) {}
};
