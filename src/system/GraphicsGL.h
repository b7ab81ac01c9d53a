// CGraphics on OpenGL ES 1.1: the single object that draws 2D to the screen.
#pragma once
#include "system/Graphics.h"

class CGraphicsGL : public CGraphics {
public:
    CGraphicsGL() {}
};
