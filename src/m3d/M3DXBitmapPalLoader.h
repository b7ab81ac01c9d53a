// The palettised bitmap loader of the kit palettes: one index byte per pixel and a palette of n
// colours. Like the plain loader it reads no file, so its index and palette buffers stay empty; its
// colour packing has no key bit.
#pragma once
#include "m3d/M3DXBitmapLoader.h"

class CM3DXBitmapPalLoader : public CM3DXBitmapLoader {
public:
    CM3DXBitmapPalLoader(const char* name, int paletteCount);
    ~CM3DXBitmapPalLoader() override;

    // As the plain loader's, with width x height index bytes (zeroed) instead of pixels.
    bool Init(int width, int height) override;

    // (r >> 3) | (g >> 3) << 5 | (b >> 3) << 10; no key bit.
    static unsigned short ConvertC888ToC555(int r, int g, int b);
    static unsigned short ConvertC888ToC555(unsigned int rgb);  // 0x00RRGGBB

    int GetPaletteCount() const { return m_nPaletteCount; }
    const unsigned char* GetIndices() const { return m_pIndices; }
    const unsigned short* GetPalette() const { return m_pPalette; }

private:
    int m_nPaletteCount;
    unsigned char* m_pIndices = nullptr;
    unsigned short* m_pPalette = nullptr;  // filled by no file in this system
};
