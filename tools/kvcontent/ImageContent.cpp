// The image file manager's "AlphaFlag.gtx", whose region (200, 5, 55, 42) is the soft shadow drawn
// under every flag: a 32-bit RGBA texture; deterministic. Its other image, "font.gtx", is the atlas of
// the community service's fonts (ServiceFontContent.cpp).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "ContentBuilder.h"
#include "GtxWriter.h"

namespace {

// A rounded, soft-edged dark shadow filling the flag shadow's region.
std::vector<uint8_t> FlagShadow() {
    const int w = 256, h = 64, rx = 200, ry = 5, rw = 55, rh = 42, soft = 6;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
    for (int y = ry; y < ry + rh; ++y) {
        for (int x = rx; x < rx + rw; ++x) {
            int dx = std::min(x - rx, rx + rw - 1 - x), dy = std::min(y - ry, ry + rh - 1 - y);
            int edge = std::min(std::min(dx, dy), soft);
            uint32_t a = static_cast<uint32_t>(160 * (edge + 1) / (soft + 1));
            px[static_cast<size_t>(y) * w + x] = a << 24;
        }
    }
    return kvtools::Gtx32(w, h, px);
}

bool BuildImages(kvcontent::Context& ctx) {
    std::vector<uint8_t> shadow = FlagShadow();
    if (shadow.empty()) return false;
    ctx.AddRecord("res.pak", "AlphaFlag.gtx", shadow);
    return true;
}

}  // namespace

KV_CONTENT_STEP("images", BuildImages);
