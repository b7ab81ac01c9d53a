// The shapes the community service's pictures are drawn from, in its one scheme: a deep blue backdrop
// with light teal and cyan for what can be touched, white panels with a blue heading, white words.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Picture.h"

namespace kvcontent::service {

constexpr double kPi = 3.14159265358979323846;
const uint32_t kCyan = 0xFF55D3EC, kWhite = 0xFFFFFFFF, kInk = 0xFF0A1424, kShadow = 0x70000000;

void Glow(Picture& p, double cx, double cy, double r, uint32_t rgb, int alpha);
void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb);
// Words centred on (cx, cy) with a dark edge, as large as fits the width.
void Words(Picture& p, const std::string& text, double cx, double cy, int pixels, int width, uint32_t argb);
void Backdrop(Picture& p);
void TopBand(Picture& p);
void BottomBand(Picture& p);
void Button(Picture& p, uint32_t face, bool down);
void Field(Picture& p);
void Box(Picture& p, bool ticked);
void Loader(Picture& p);
void Silhouette(Picture& p, uint32_t back, uint32_t figure);
// A dark panel for the fonts' white words, with a heading strip of heading pixels.
void Panel(Picture& p, int heading);
void GlassPanel(Picture& p);
void Star(Picture& p, bool lit);
void Thumb(Picture& p, bool up);
void Cup(Picture& p, double cx, double top, double w, uint32_t argb);
void Person(Picture& p, double cx, double top, double size, uint32_t argb);
void Bubble(Picture& p, double cx, double top, double size, uint32_t argb);
// A glass tile with a picture of what it opens and the word under it.
void Tile(Picture& p, const std::string& icon, const std::string& word);
// A line of the home screen's right panel: an icon at its left, the count is written by the game.
void CountRow(Picture& p, const std::string& icon, int press, bool lit);
bool Flag(Picture& p, const std::vector<std::string>& spec);
// The chat's eight colours, dark enough for the white words.
uint32_t ChatColour(const std::vector<std::string>& a);

}  // namespace kvcontent::service
