// The layout of "touch_320_480.db", the touch regions of every screen, shared by the menu factory's
// reader and the tools' writer: for list 0 to 133 and page 0 to 2 in that order, a little-endian 32-bit
// count, then that many 12-byte regions of six little-endian signed 16-bit values; nothing follows the
// last block.
#pragma once
#include <cstdint>

namespace TouchFormat {

// The file, a record of res.pak or a loose file of the content folder.
inline constexpr char kFileName[] = "touch_320_480.db";

enum : int {
    LISTS = 134,  // 0 to 127 the menus by id, 128 to 133 the other screens
    PAGES = 3,
    BLOCKS = LISTS * PAGES,
    MAX_REGIONS = 80,  // what a list holds
    REGION_SIZE = 12,
};

// One region: the rectangle in the 480 x 320 landscape layout, the action code (0 to 9; 10 and above
// end the dispatch) and its parameter.
struct Region {
    int16_t x, y, w, h, action, param;
};

}  // namespace TouchFormat
