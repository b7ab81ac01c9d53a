// The painters of the match display's pictures, named by the words of content/display/sprites.txt.
#pragma once
#include <string>
#include <vector>
#include "Picture.h"

namespace kvcontent {

struct HudStyle {
    std::vector<Rgb> kitColours;  // by kit colour number (content/kits/kits.txt)
};

// Paints PAINTER (with its argument after ':') on p, which has the module's size; false with a
// message when the painter or its argument is unknown.
bool PaintHud(const std::string& painter, Picture& p, const HudStyle& style);

// A caption: its words in bold capitals with a dark edge on a slanted ribbon, as wide as they need.
Picture PaintCaption(const std::string& words);

}  // namespace kvcontent
