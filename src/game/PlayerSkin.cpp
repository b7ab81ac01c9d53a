/*
 * Fills one 256-entry RGB565 table from files or memory and copies ranges of it between palettes.
 * The loaders overwrite only the entries their source supplies, so successive loads and merges
 * layer and their order decides which colours remain. Both merges read another palette's table as
 * it stands, so that palette must be filled first.
 */
#include "game/PlayerSkin.h"
#include <cstring>
#include "m3d/M3DXBitmapPalLoader.h"
#include "system/GtxFormat.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"

// Both ends are inclusive. The six ranges do not overlap and cover 0 to 254, so entry 255 belongs
// to no part.
const uint8_t CPlayerSkin::PalSkinTable[PART_COUNT][2] = {{168, 182}, {183, 246}, {68, 151},
                                                          {0, 67},    {152, 167}, {247, 254}};

CPlayerSkin::CPlayerSkin(const char* name) { LoadPalette(name); }

void CPlayerSkin::LoadPalette(const char* name) {
    CMemoryStream s(name);
    const int n =
        s.GetLength() < static_cast<int>(sizeof m_Palette) ? s.GetLength() : static_cast<int>(sizeof m_Palette);
    if (n > 0) std::memcpy(m_Palette, s.GetBuffer(), static_cast<size_t>(n));
}

void CPlayerSkin::LoadPaletteFromGtx(const char* name, int) {
    CMemoryStream s(name);
    if (s.GetLength() < gtx::kHeaderSize) return;
    const gtx::Header h = gtx::ParseHeader(s.GetBuffer());
    // A paletted texture holds its palette after the header.
    const int entries = h.format == 0x8B97 ? 256 : h.format == 0x8B92 ? 16 : 0;
    // These are the OpenGL ES paletted RGB565 formats; with 16 entries, 16 to 255 keep their
    // values. Other formats go to the indexed image reader below.
    if (entries) {
        if (s.GetLength() < gtx::kHeaderSize + 2 * entries) return;
        const uint8_t* p = s.GetBuffer() + gtx::kHeaderSize;
        // Low byte first: bytes 00 F8 give 0xF800.
        for (int i = 0; i < entries; ++i) m_Palette[i] = static_cast<uint16_t>(p[2 * i] | p[2 * i + 1] << 8);
        return;
    }
    CIndexedImage image(s);
    if (const unsigned short* palette = image.GetPalette(0)) std::memcpy(m_Palette, palette, sizeof m_Palette);
}

void CPlayerSkin::LoadPaletteFromBmp(const char* name, int mode) {
    if (mode == 1) return;
    CM3DXBitmapPalLoader loader(name, PALETTE_SIZE);
    const int n = loader.GetPaletteCount() < PALETTE_SIZE ? loader.GetPaletteCount() : PALETTE_SIZE;
    if (const unsigned short* palette = loader.GetPalette())
        for (int i = 0; i < n; ++i) m_Palette[i] = palette[i];
}

void CPlayerSkin::LoadFromMemory(const uint32_t* values, int n) {
    if (!values) return;
    // n is in bytes: 64 gives 16 entries. The value 0x00FF8000 is stored as 0xFC00.
    const int count = n / 4 < PALETTE_SIZE ? n / 4 : PALETTE_SIZE;
    for (int i = 0; i < count; ++i) m_Palette[i] = ToRgb565(values[i]);
}

void CPlayerSkin::LoadFromMemory(const uint16_t* values, int n) {
    if (!values) return;
    const int count = n / 2 < PALETTE_SIZE ? n / 2 : PALETTE_SIZE;
    for (int i = 0; i < count; ++i) m_Palette[i] = values[i];
}

void CPlayerSkin::MergePal(const CPlayerSkin& other, int part) {
    if (part < 0 || part >= PART_COUNT) return;
    // Entries keep their index: part 0 copies 168 to 182, 15 colours.
    for (int i = PalSkinTable[part][0]; i <= PalSkinTable[part][1]; ++i) m_Palette[i] = other.m_Palette[i];
}

void CPlayerSkin::MergePal(int start, const CPlayerSkin& other, int count) {
    // Targets outside the table are skipped, not wrapped: start 250 with count 10 writes 250 to
    // 255 from other's 0 to 5.
    for (int i = 0; i < count && i < PALETTE_SIZE; ++i)
        if (start + i >= 0 && start + i < PALETTE_SIZE) m_Palette[start + i] = other.m_Palette[i];
}
