#include "system/Image.h"

static int Log2IfPowerOfTwo(int v) {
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
    m_nSizeCode = (lp >= 0 && lp < 16 && lh >= 0 && lh < 16) ? static_cast<unsigned char>(lp | lh << 4) : 255;
}
