/*
 * Fills in the size fields that the software raster uses to step through rows and wrap textures,
 * and flips pixel rows in place.
 */
#include "system/Image.h"
#include <cstring>
#include <vector>

static int Log2IfPowerOfTwo(int v) {
    // v & (v - 1) clears the lowest set bit, leaving zero only for a power of two.
    if (v <= 0 || (v & (v - 1)) != 0) return -1;
    int n = 0;
    while ((1 << n) < v) ++n;
    return n;
}

void CImage::SetSize(int w, int h, int pitch) {
    m_nWidth = static_cast<unsigned short>(w);
    m_nHeight = static_cast<unsigned short>(h);
    m_nPitch = static_cast<unsigned short>(pitch);
    m_fInsetLeft = m_fInsetTop = m_fInsetRight = m_fInsetBottom = 0;
    int lp = Log2IfPowerOfTwo(pitch), lh = Log2IfPowerOfTwo(h);
    // Pitch 256 and height 64 give 8 | 6 << 4 = 0x68; height 48 gives 255.
    m_nSizeCode = (lp >= 0 && lp < 16 && lh >= 0 && lh < 16) ? static_cast<unsigned char>(lp | lh << 4) : 255;
}

void CImage::ReverseRows(unsigned char* rows, int pitch, int height) {
    if (pitch <= 0) return;
    std::vector<unsigned char> tmp(static_cast<size_t>(pitch));
    // An odd height leaves the middle row where it is.
    for (int i = 0; i < height / 2; ++i) {
        unsigned char* a = rows + static_cast<size_t>(i) * pitch;
        unsigned char* b = rows + static_cast<size_t>(height - 1 - i) * pitch;
        std::memcpy(tmp.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, tmp.data(), pitch);
    }
}
