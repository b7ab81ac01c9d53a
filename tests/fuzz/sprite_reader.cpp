// The sprite reader on arbitrary bytes: it must accept or refuse without reading outside the input,
// and painting an accepted sprite with every number must stay inside its arrays.
#include <cstddef>
#include <cstdint>
#include "system/ASprite.h"
#include "system/Graphics.h"
#include "system/Image.h"

namespace {

class NullGraphics : public CGraphics {
public:
    int drawn = 0;
    void DrawRegion(CImage*, int, int, int, int, int, int, int, unsigned int) override { ++drawn; }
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ASprite sprite;
    if (!sprite.LoadSpriteData(data, static_cast<unsigned>(size), "fuzz")) return 0;
    CImage image;
    sprite.SetImage(&image);
    NullGraphics g;
    for (int f = -1; f <= sprite.GetFrameCount() && f < 64; ++f) {
        for (int flags = 0; flags < 8; flags += 3) sprite.PaintFrame(&g, f, 0, 0, flags, 0, 0);
        for (int i = -1; i <= sprite.GetFModules(f) + 1; ++i) sprite.PaintFModule(&g, f, i, 0, 0, 1, 0, 0);
        sprite.GetFrameModuleWidth(f, 0);
        sprite.GetFrameCollisionBottom(f);
    }
    for (int a = -1; a <= sprite.GetAnimCount() && a < 32; ++a) {
        for (int i = -1; i <= sprite.GetAFrames(a); ++i) sprite.PaintAFrame(&g, a, i, 0, 0, 2, 0, 0);
        sprite.SetCurrentAnimation(a % ASprite::ANIM_SLOTS < 0 ? 0 : a % ASprite::ANIM_SLOTS, a, a & 1);
        for (int k = 0; k < 4; ++k) sprite.PaintAndUpdateCurrentAnimation(&g, a < 0 ? 0 : a % ASprite::ANIM_SLOTS, 0, 0, 0, 0, 0);
        sprite.IsAnimationDone(a < 0 ? 0 : a % ASprite::ANIM_SLOTS);
    }
    return 0;
}
