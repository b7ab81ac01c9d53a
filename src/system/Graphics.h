// The 2D drawing interface through which every screen draws (landscape 480 x 320).
#pragma once

class CGraphics {
public:
    virtual ~CGraphics() {}
};
