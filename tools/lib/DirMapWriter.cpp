#include "DirMapWriter.h"
#include "GtxWriter.h"

namespace kvtools {

int DirectionOfOffset(int dx, int dy) {
    long long d = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
    if (d < kDirMapDeadRadius * kDirMapDeadRadius) return 8;
    int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    // Sectors of 45 degrees: within about 22 degrees of an axis the direction is straight.
    if (ay * 5 <= ax * 2) return dx > 0 ? 3 : 7;
    if (ax * 5 <= ay * 2) return dy > 0 ? 5 : 1;
    if (dy < 0) return dx > 0 ? 2 : 0;
    return dx > 0 ? 4 : 6;
}

std::vector<uint8_t> DirectionMapFile() {
    const int n = kDirMapSize;
    std::vector<uint8_t> indices(static_cast<size_t>(n) * n);
    for (int row = 0; row < n; ++row) {
        int mx = n - row;  // portrait x of the map space
        for (int my = 0; my < n; ++my) {
            int ox = mx - kDirMapCentre, oy = my - kDirMapCentre;
            // Landscape x follows portrait y; landscape y runs against portrait x.
            indices[static_cast<size_t>(row) * n + my] = static_cast<uint8_t>(DirectionOfOffset(oy, -ox));
        }
    }
    std::vector<uint16_t> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(((i * 28) & 0x1F) * 0x0841);
    return IndexedImageFile(n, n, {palette}, indices);
}

}  // namespace kvtools
