/*
 * Holds a 16-bit pixel buffer with the masks and shifts of its size, and packs 8-bit colour
 * channels into 5-5-5. Construction loads nothing, so the size stays 0 and the buffer null until
 * Init.
 */
#include "m3d/M3DXBitmapLoader.h"
#include <climits>

CM3DXBitmapLoader::CM3DXBitmapLoader(const char* name) : m_strName(name ? name : "") {
    CM3DXBitmapLoader::LoadFromBMPFile(name);
}

CM3DXBitmapLoader::~CM3DXBitmapLoader() { delete[] m_pPixels; }

// No effect on this device: no bitmap files are read, so the kit palettes keep their colours.
bool CM3DXBitmapLoader::LoadFromBMPFile(const char*) { return false; }

static int LowestSetBit(int v) {
    int bit = 0;
    while (bit < 31 && !(v & (1 << bit))) ++bit;
    return bit;
}

bool CM3DXBitmapLoader::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    m_nWidth = width;
    m_nHeight = height;
    // A width of 64 gives mask 63 and shift 6; a width of 96 gives 95 and 5, so they replace
    // modulo and multiplication only for powers of two.
    m_nWidthMask = width - 1;
    m_nHeightMask = height - 1;
    m_nWidthShift = LowestSetBit(width);
    m_nHeightShift = LowestSetBit(height);
    return true;
}

unsigned long CM3DXBitmapLoader::PixelCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    unsigned long long n = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    return n <= static_cast<unsigned long long>(INT_MAX) ? static_cast<unsigned long>(n) : 0;
}

bool CM3DXBitmapLoader::Init(int width, int height) {
    unsigned short* pixels = NewBuffer<unsigned short>(width, height);
    if (!pixels) return false;
    // Freed only once the new buffer exists, so a failed Init keeps the old pixels and size.
    delete[] m_pPixels;
    m_pPixels = pixels;
    return SetSize(width, height);
}

unsigned short CM3DXBitmapLoader::ConvertC888ToC555(int r, int g, int b) {
    unsigned c = ((r & 0xFF) >> 3) | (((g & 0xFF) >> 3) << 5) | (((b & 0xFF) >> 3) << 10);
    // Tested on the full 8 bits: (248, 0, 248) packs to 0x7C1F like the key but gets bit 15,
    // giving 0xFC1F.
    if (!((r & 0xFF) == 255 && (g & 0xFF) == 0 && (b & 0xFF) == 255)) c |= 0x8000u;
    return static_cast<unsigned short>(c);
}

unsigned short CM3DXBitmapLoader::ConvertC888ToC555(unsigned int rgb) {
    return ConvertC888ToC555(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                             static_cast<int>(rgb & 0xFF));
}
