/*
 * Replaces the base class's pixel buffer with index bytes while sharing its size fields and
 * allocation helper; this Init leaves the base pixel pointer untouched.
 */
#include "m3d/M3DXBitmapPalLoader.h"

CM3DXBitmapPalLoader::CM3DXBitmapPalLoader(const char* name, int paletteCount)
    : CM3DXBitmapLoader(name), m_nPaletteCount(paletteCount) {}

CM3DXBitmapPalLoader::~CM3DXBitmapPalLoader() {
    delete[] m_pIndices;
    delete[] m_pPalette;
}

bool CM3DXBitmapPalLoader::Init(int width, int height) {
    unsigned char* indices = NewBuffer<unsigned char>(width, height);
    if (!indices) return false;
    delete[] m_pIndices;
    m_pIndices = indices;
    return SetSize(width, height);
}

unsigned short CM3DXBitmapPalLoader::ConvertC888ToC555(int r, int g, int b) {
    // Clearing bit 15 drops the base's non-key mark, so (255, 255, 255) gives 0x7FFF, not 0xFFFF.
    return static_cast<unsigned short>(CM3DXBitmapLoader::ConvertC888ToC555(r, g, b) & 0x7FFF);
}

unsigned short CM3DXBitmapPalLoader::ConvertC888ToC555(unsigned int rgb) {
    return static_cast<unsigned short>(CM3DXBitmapLoader::ConvertC888ToC555(rgb) & 0x7FFF);
}
