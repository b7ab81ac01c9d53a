// The painters of the match display's pictures, named by the words of content/display/sprites.txt.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "Picture.h"

namespace kvcontent {

struct HudStyle {
    std::vector<Rgb> kitColours;  // by kit colour number (content/kits/kits.txt)
};

// Paints PAINTER (with its argument after ':') on p, which has the module's size; false with a
// message when the painter or its argument is unknown.
bool PaintHud(const std::string& painter, Picture& p, const HudStyle& style);

// The shapes the display's painters are made of, for the other painters of the builder: a polygon whose
// edge pixels are covered by share, and a rounded rectangle [x0, x1) x [y0, y1) of corner radius r.
void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& points, uint32_t argb);
void FillRoundRect(Picture& p, int x0, int y0, int x1, int y1, double r, uint32_t argb);

// A caption: its words in bold capitals with a dark edge on a slanted ribbon, as wide as they need.
Picture PaintCaption(const std::string& words);

}  // namespace kvcontent
