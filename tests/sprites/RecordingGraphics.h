// A graphics object that records every region drawn and draws nothing: the sprite and font tests,
// the sprite reader's fuzz target and the font benchmark paint into it.
#pragma once
#include <vector>
#include "system/Graphics.h"
#include "system/Image.h"

namespace kvtest {

struct DrawnRegion {
    CImage* image;
    int sx, sy, w, h, transform, x, y;
    unsigned int palette;
    unsigned int color;
};

// Records DrawRegion calls as they are made (before any clipping); the colour then follows the
// keep-colour switch as on the real back ends.
class RecordingGraphics : public CGraphics {
public:
    std::vector<DrawnRegion> regions;

    void DrawRegion(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                    unsigned int palette) override {
        regions.push_back({image, sx, sy, w, h, transform, x, y, palette, m_nColor});
        ImageDrawn();
    }
    unsigned int ToNativeColor(unsigned int c) override { return c; }
    unsigned int ToRGB24Color(unsigned int c) override { return c; }
    void SetPixel(int, int, unsigned int) override {}
    void DrawRegion_NoClip_NoTranslat(CImage*, int, int, int, int, int, int, int, unsigned int) override {}
    void FillRect(int, int, int, int) override {}
    void DrawArc(int, int, int, int) override {}
    void DrawLine_NoClip_NoTranslat(int, int, int, int) override {}
    void DrawCircle(int, int, int) override {}
    void FillCircle(int, int, int) override {}
    void FillHLineT(int, int, int, int, CImage*, int, int, int, unsigned int) override {}
};

}  // namespace kvtest
