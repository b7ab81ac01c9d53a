// The shapes the match display's pictures are made of, and the colours of its one scheme: dark blue
// translucent panels with a light edge, yellow for what is lit.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Picture.h"

namespace kvcontent::hud {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWhite = 0xFFFFFFFF, kInk = 0xFF0C1426, kPanel = 0xD8142850, kEdge = 0xFF7FB2E6, kLit = 0xFFF2C230,
                   kGrass = 0xFF2E7D3A, kGrassLight = 0xFF3A9146, kLine = 0xE0F4F4F0, kRed = 0xFFD8242C,
                   kGreen = 0xFF32B44A, kCyan = 0xFF40D0F0;

using Pt = std::pair<double, double>;

// A filled polygon, each pixel covered by the share of its 4 x 4 samples inside.
void Polygon(Picture& p, const std::vector<Pt>& pts, uint32_t argb);
// A rounded rectangle [x0, x1) x [y0, y1) of corner radius r, with alpha written as given.
void RoundRect(Picture& p, int x0, int y0, int x1, int y1, double r, uint32_t argb);
// A panel: a rounded body with a light edge and a lighter top line.
void Panel(Picture& p, uint32_t body = kPanel, double r = 5);
void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb);
// Text centred on (cx, cy), bold.
void CentredText(Picture& p, int pixels, const std::string& text, double cx, double cy, uint32_t argb);
// A triangle pointing in direction (dx, dy) inside the box, with a dark edge.
void Pointer(Picture& p, double cx, double cy, double size, double dx, double dy, uint32_t argb);
uint32_t KindColour(const std::string& kind);
void Pitch(Picture& p, uint32_t grass, uint32_t stripe, uint32_t line, int margin);
// Icons of the replay buttons, centred on (cx, cy); false for an icon it does not know.
bool ReplayIcon(Picture& p, const std::string& icon, double cx, double cy);
void Button(Picture& p, bool down);
void Cloud(Picture& p, double cx, double cy);

}  // namespace kvcontent::hud
