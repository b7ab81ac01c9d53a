// The sprite reader on arbitrary bytes: it must accept or refuse without reading outside the input,
// and painting an accepted sprite with every number must stay inside its arrays.
#include <cstddef>
#include <cstdint>
#include "../sprites/RecordingGraphics.h"
#include "system/ASprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ASprite sprite;
    if (!sprite.LoadSpriteData(data, static_cast<unsigned>(size), "fuzz")) return 0;
    CImage image;
    sprite.SetImage(&image);
    kvtest::RecordingGraphics g;
    for (int f = -1; f <= sprite.GetFrameCount() && f < 64; ++f) {
        g.regions.clear();
        for (int flags = 0; flags < 8; flags += 3) sprite.PaintFrame(&g, f, 0, 0, flags, 0, 0);
        for (int i = -1; i <= sprite.GetFModules(f) + 1; ++i) sprite.PaintFModule(&g, f, i, 0, 0, 1, 0, 0);
        sprite.GetFrameModuleWidth(f, 0);
        sprite.GetFrameCollisionBottom(f);
    }
    for (int a = -1; a <= sprite.GetAnimCount() && a < 32; ++a) {
        g.regions.clear();
        for (int i = -1; i <= sprite.GetAFrames(a); ++i) sprite.PaintAFrame(&g, a, i, 0, 0, 2, 0, 0);
        const int slot = a < 0 ? 0 : a % ASprite::ANIM_SLOTS;
        sprite.SetCurrentAnimation(slot, a, (a & 1) != 0);
        for (int k = 0; k < 4; ++k) sprite.PaintAndUpdateCurrentAnimation(&g, slot, 0, 0, 0, 0, 0);
        sprite.IsAnimationDone(slot);
    }
    return 0;
}
