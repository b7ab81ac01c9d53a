/*
 * Reads palettes and indices from a stream into arrays the image owns, and hands out single
 * palettes by number.
 */
#include "system/IndexedImage.h"
#include <cstdint>
#include <cstdio>
#include "osp/Log.h"
#include "system/Stream.h"

CIndexedImage::CIndexedImage(CStream& stream) {
    m_nKind = KIND_INDEXED;
    m_nBitsPerPixel = 8;
    unsigned char head[12];
    int available = stream.GetLength() - stream.GetPosition();
    if (available < 12 || stream.Read(head, 12) != 12) {
        AppLogException("CIndexedImage: header truncated");
        return;
    }
    int w = head[4] | head[5] << 8, h = head[6] | head[7] << 8, count = head[8] | head[9] << 8;
    // 64-bit sums, since sizes of 65535 x 65535 plus palettes exceed 32 bits. One palette is 256
    // colours of 2 bytes.
    uint64_t paletteBytes = static_cast<uint64_t>(count) * 512, pixelBytes = static_cast<uint64_t>(w) * h;
    // Checked before allocating, so a failed load leaves null pointers and zero sizes, which the
    // destructor accepts.
    if (paletteBytes + pixelBytes > static_cast<uint64_t>(available - 12)) {
        AppLogException("CIndexedImage: data truncated");
        return;
    }
    m_pPalettes = new unsigned short[static_cast<size_t>(count) * 256 + 1];
    unsigned char* pixels = new unsigned char[static_cast<size_t>(pixelBytes) + 1];
    for (size_t i = 0; i < static_cast<size_t>(count) * 256; ++i) m_pPalettes[i] = stream.ReadUShortLE();
    stream.Read(pixels, static_cast<int>(pixelBytes));
    m_nPaletteCount = static_cast<unsigned short>(count);
    m_pPixels = pixels;
    // One byte per pixel makes the pitch equal the width.
    SetSize(w, h, w);
}

CIndexedImage::~CIndexedImage() {
    delete[] static_cast<unsigned char*>(m_pPixels);
    delete[] m_pPalettes;
    delete[] m_pMask;
}

// Palette 2 starts at entry 512. With a count of 0 every number gives null.
const unsigned short* CIndexedImage::GetPalette(unsigned int n) const {
    return n < m_nPaletteCount ? m_pPalettes + static_cast<size_t>(n) * 256 : nullptr;
}
