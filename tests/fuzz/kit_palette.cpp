// The kit palettes on arbitrary bytes (after the first two, the start and count of a merge): the bytes
// as a raw palette file and as a .gtx picture whose first palette is taken, then merged into another
// palette part by part and by range. Nothing is read past the file or written past the palette.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "FuzzFolder.h"
#include "game/PlayerSkin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int start = static_cast<int8_t>(data[0]) * 3, count = data[1] * 2;
    if (!fuzz::PutFile("kit.pal", data + 2, size - 2) || !fuzz::PutFile("kit.gtx", data + 2, size - 2)) return 0;
    CPlayerSkin raw("kit.pal"), gtx;
    gtx.LoadPaletteFromGtx("kit.gtx", 0);
    // A raw palette takes the file's first bytes as they stand.
    const size_t n = size - 2 < sizeof raw.m_Palette ? size - 2 : sizeof raw.m_Palette;
    if (std::memcmp(raw.m_Palette, data + 2, n) != 0) std::abort();
    CPlayerSkin merged;
    for (int part = -1; part <= CPlayerSkin::PART_COUNT; ++part) merged.MergePal(raw, part);
    merged.MergePal(start, gtx, count);
    for (int i = 0; i < count && i < CPlayerSkin::PALETTE_SIZE; ++i)
        if (start + i >= 0 && start + i < CPlayerSkin::PALETTE_SIZE && merged.m_Palette[start + i] != gtx.m_Palette[i])
            std::abort();
    return 0;
}
