/*
 * Wraps pixels handed in by the caller as an image, freeing them on destruction, as a byte array,
 * only if m_bOwnsPixels was set.
 */
#include "system/MutableImage.h"

CMutableImage::CMutableImage(unsigned int w, unsigned int h, unsigned int pitch, int bitsPerPixel, void* pixels) {
    m_nKind = KIND_MUTABLE;
    m_nBitsPerPixel = static_cast<unsigned char>(bitsPerPixel);
    m_nColorKey = 0xFFFFFFFFu;
    m_pPixels = pixels;
    SetSize(static_cast<int>(w), static_cast<int>(h), static_cast<int>(pitch));
}

CMutableImage::~CMutableImage() {
    if (m_bOwnsPixels) delete[] static_cast<unsigned char*>(m_pPixels);
}
