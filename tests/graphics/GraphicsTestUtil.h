// Shared pieces of the graphics tests: the asymmetric test picture, the expected meaning of each
// transform, and images built with the .gtx writer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "GtxWriter.h"
#include "system/GLImage.h"
#include "system/MemoryStream.h"
#include "system/RgbImage.h"

namespace gfxtest {

// 8-bit channels of a 5-6-5 colour, as the surface shows it.
inline uint32_t Rgb888(uint16_t c) {
    uint32_t r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// w x h pixels, all different, none equal to the background colours the tests clear to.
inline std::vector<uint16_t> TestPicture(int w, int h) {
    std::vector<uint16_t> px;
    const int levels5[3] = {0, 16, 31}, levels6[3] = {0, 32, 63};
    for (int i = 0; (int)px.size() < w * h; ++i) {
        int r = levels5[i % 3], g = levels6[(i / 3) % 3], b = levels5[(i / 9) % 3];
        uint16_t c = static_cast<uint16_t>(r << 11 | g << 5 | b);
        if (c == 0xFFFF || c == 0x0000) continue;  // the backgrounds
        px.push_back(c);
    }
    return px;
}

// Source pixel shown at output (x, y) of a w x h region drawn with transform t.
inline void SourceOf(int t, int w, int h, int x, int y, int& sx, int& sy) {
    switch (t) {
        case 0: sx = x, sy = y; break;
        case 1: sx = x, sy = h - 1 - y; break;
        case 2: sx = w - 1 - x, sy = y; break;
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;
        case 4: sx = y, sy = x; break;
        case 5: sx = y, sy = h - 1 - x; break;
        case 6: sx = w - 1 - y, sy = x; break;
        default: sx = w - 1 - y, sy = h - 1 - x; break;
    }
}

inline std::unique_ptr<CGLImage> MakeGLImage(const std::vector<uint8_t>& file, bool flip = false) {
    std::vector<uint8_t> copy = file;
    CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
    return std::unique_ptr<CGLImage>(new CGLImage(s, flip));
}

// A 5-6-5 texture of the picture, filtered nearest so that texels land on pixels exactly.
inline std::unique_ptr<CGLImage> MakePictureTexture(int w, int h, const std::vector<uint16_t>& px) {
    int saved = TEXTURE_LINEAR_FILTER;
    TEXTURE_LINEAR_FILTER = 0;
    auto img = MakeGLImage(kvtools::Gtx16(gtx::FORMAT_RGB, gtx::TYPE_565, w, h, px));
    TEXTURE_LINEAR_FILTER = saved;
    return img;
}

inline std::unique_ptr<CRgbImage> MakeRgbImage(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> copy = file;
    CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
    return std::unique_ptr<CRgbImage>(new CRgbImage(s));
}

}  // namespace gfxtest
