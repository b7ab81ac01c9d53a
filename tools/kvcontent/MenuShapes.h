// The shapes the menus' pictures are drawn from, in one scheme: a night stadium behind everything,
// cream panels with dark green words, dark buttons with orange words, orange and gold for what is lit.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Picture.h"

namespace kvcontent::menu {

constexpr double kPi = 3.14159265358979323846;
const uint32_t kCream = 0xFFF6EED8, kCreamEdge = 0xFFC9B483, kGreen = 0xFF1E5A2A, kOrange = 0xFFFD8403,
               kGold = 0xFFF2C230, kInk = 0xFF101A28, kButton = 0xF0142C4C, kButtonDown = 0xF02A5C8E,
               kWhite = 0xFFFFFFFF;

using Pt = std::pair<double, double>;

void Glow(Picture& p, double cx, double cy, double r, const Rgb& c, int alpha);
void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb);
void Triangle(Picture& p, double cx, double cy, double s, double dx, double dy, uint32_t argb);
// A football: white with dark patches.
void Ball(Picture& p, double cx, double cy, double r);
// Bold words centred on (cx, cy) with a dark edge.
void Words(Picture& p, int pixels, const std::string& text, double cx, double cy, uint32_t argb, bool edge,
           const char* font = kSansBoldFont);
// The largest size up to pixels at which text fits in width.
int FitPixels(const char* font, int pixels, const std::string& text, int width);
// The night stadium: sky, stands with their lights, the pitch in perspective.
void Stadium(Picture& p, double brightness);
// A cream panel with a soft edge; with a heading strip of dark green at its top (heading pixels high).
void CreamPanel(Picture& p, int heading);
void DarkButton(Picture& p, bool down, const std::string& icon);
// The title's buttons: a parallelogram leaning right.
void SlantButton(Picture& p, bool down);
// A button with round ends; big ones are the lit state, 10 wider and 16 taller.
void RoundButton(Picture& p, bool lit);
void Cursor(Picture& p, bool locked);
void Star(Picture& p, bool full);
void Arrow(Picture& p, int dir);
// Icons of the stadium menu's time of day and weather, on a round plate.
void Icon(Picture& p, const std::string& what);
// The phone held sideways with the controls of a match: the stick and A and B (touch control), or the
// keys of the keypad layout.
void ControlsMap(Picture& p, bool touch);
// A medal on its ribbon: the ribbon's colours and the metal by the achievement's group, its number on it.
void Medal(Picture& p, int n);
// A trophy of a competition: the cup's body and handles in the competition's metal, its band in the
// competition's colour, on a soft glow.
void Trophy(Picture& p, int kind);
// An area's badge: a shield in the area's colours with a ball; national areas (0 to 4) round, clubs'
// pointed.
void AreaBadge(Picture& p, int area);

}  // namespace kvcontent::menu
