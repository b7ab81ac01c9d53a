// A 256-colour RGB565 palette that colours the paletted kit and skin pictures of the players. The
// match renderer and the player menus fill it from files or colour values and merge parts of one
// palette into another.
#pragma once
#include <cstdint>

class CPlayerSkin {
public:
    enum { PALETTE_SIZE = 256, PART_COUNT = 6 };
    // The six parts of a kit palette: first and last entry.
    static const uint8_t PalSkinTable[PART_COUNT][2];

    // The palette starts cleared.
    CPlayerSkin() {}
    // Also loads the palette from the named file.
    explicit CPlayerSkin(const char* name);

    // The first 512 bytes of the file (entries past a short file keep their value).
    void LoadPalette(const char* name);
    // The first palette of a paletted .gtx texture or of an indexed image file.
    void LoadPaletteFromGtx(const char* name, int ignored);
    // Mode 1 does nothing; otherwise from the palettised bitmap loader, which reads no file.
    void LoadPaletteFromBmp(const char* name, int mode);
    // n bytes of 0x00RRGGBB values (n / 4 entries), each turned into RGB565; at most 256 entries.
    void LoadFromMemory(const uint32_t* values, int n);
    // n bytes of RGB565 values (n / 2 entries); at most 256 entries.
    void LoadFromMemory(const uint16_t* values, int n);
    // Copies part 0 to 5 of PalSkinTable from other; other parts change nothing.
    void MergePal(const CPlayerSkin& other, int part);
    // Entries start .. start + count - 1 become other's entries 0 .. count - 1, none past entry 255.
    void MergePal(int start, const CPlayerSkin& other, int count);
    // No effect on this device: the palette is read where it lives, there is no video memory to fill.
    void LoadPaletteToVMem() {}

    static uint16_t ToRgb565(uint32_t rgb) {
        return static_cast<uint16_t>(((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F));
    }

    int32_t m_nValue = 0;
    uint16_t m_Palette[PALETTE_SIZE] = {};
};
