// An 8-bit image in memory with one or more 256-colour RGB565 palettes, for the software raster
// (kit and face parts). File: 12-byte header (width at 4, height at 6, palette count at 8), the
// palettes, then the indices row after row.
#pragma once
#include "system/Image.h"

class CStream;

class CIndexedImage : public CImage {
public:
    // A short file or one whose sizes do not fit gives an image of size 0.
    explicit CIndexedImage(CStream& stream);
    ~CIndexedImage() override;

    // Palette n (256 entries), or null past the count.
    const unsigned short* GetPalette(unsigned int n) const;

    unsigned short m_nPaletteCount = 0;
    unsigned char* m_pMask = nullptr;       // per-pixel blend bytes; no loader fills it
    unsigned short* m_pPalettes = nullptr;  // m_nPaletteCount x 256 RGB565 colours
};
