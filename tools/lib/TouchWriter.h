// The touch layouts' text source and the "touch_320_480.db" it compiles to. The source has one block
// header a line, "list L page P", then the block's regions, one a line, "X Y W H ACTION PARAM # what
// the region is"; '#' starts a comment, a region's own comment is required. Blocks not given stay empty.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "game/menu_iphone/TouchFormat.h"

namespace kvtools {

struct TouchRegion {
    TouchFormat::Region r = {};
    std::string comment;  // what the region is, from its line
    int line = 0;         // of the source
};

// The 402 blocks, list by list, page by page.
struct TouchLayout {
    std::vector<TouchRegion> blocks[TouchFormat::LISTS][TouchFormat::PAGES];
};

// False with "line N: why" for a line that is not a header or a region, a region before the first
// header, a list or page out of range, a block given twice or more regions than a list holds.
bool ParseTouchSource(const std::string& text, TouchLayout& out, std::string& error);
// The file's bytes.
std::vector<uint8_t> BuildTouchFile(const TouchLayout& layout);
// The centre of a region, in the 480 x 320 screen.
inline void RegionCentre(const TouchFormat::Region& r, int& x, int& y) {
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
}

}  // namespace kvtools
