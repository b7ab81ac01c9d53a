// The match display's pictures, drawn from shapes: panels, icons, dots, arrows, buttons and the pad.
// Colours follow one scheme: dark blue translucent panels with a light edge, yellow for what is lit.
#include "HudPainters.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

#include "HudShapes.h"

namespace kvcontent {

namespace {

using namespace hud;

using Painter = std::function<bool(Picture&, const std::string&, const HudStyle&)>;

// The table is built on the first call and kept for the rest of the run, so later lookups cost
// only a map search. Each entry draws back to front on a picture whose size the caller has already
// chosen, and many offsets are fixed pixels, so changing a picture's size may mean changing its
// painter too. A painter returns false for an argument it refuses and leaves the message to
// PaintHud; those that leave the argument unnamed accept anything after the colon.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"stadium-banner",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double w = p.W(), h = p.H();
             // The light shape goes down first and the panel, pulled in by about two pixels,
             // covers all but a rim of it on the right and at the bottom. The right side leans in
             // by 22 pixels from top to bottom.
             Polygon(p, {{0, 0}, {w, 0}, {w - 22, h}, {0, h}}, kEdge);
             Polygon(p, {{0, 0}, {w - 2, 0}, {w - 23.5, h - 2}, {0, h - 2}}, kPanel);
             Polygon(p, {{0, h - 4}, {w - 20, h - 4}, {w - 21, h - 2}, {0, h - 2}}, kLit);
             return true;
         }},
        {"panel",
         [](Picture& p, const std::string&, const HudStyle&) {
             Panel(p);
             return true;
         }},
        {"sub-line",
         [](Picture& p, const std::string&, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 3, 0xC0305A8C);
             return true;
         }},
        {"summary-list",
         [](Picture& p, const std::string&, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 4, 0xB00C1A38);
             // Two hairlines, at y 19 and 37, part the list into three rows of 18 pixels.
             for (int r = 1; r < 3; ++r) p.Fill(6, 18 * r + 1, p.W() - 6, 18 * r + 2, 0x50FFFFFF);
             return true;
         }},
        {"weather",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // The row's backing: its name, the wind and the temperature are drawn over it, so the row
             // reads over the stands and the boards.
             Panel(p, kPanel, 5);
             // The icon keeps to a fixed place at the left whatever the row's width, which leaves
             // the rest free for the text.
             const double cx = 15, cy = p.H() / 2.0;
             if (arg == "clear") {
                 for (int k = 0; k < 8; ++k) {
                     // Eight rays stand 45 degrees apart and run from radius 7 to 11. The disc
                     // ends at 5.5, so a small gap separates it from the rays.
                     const double a = kPi * k / 4;
                     p.Line(cx + 7 * std::cos(a), cy + 7 * std::sin(a), cx + 11 * std::cos(a), cy + 11 * std::sin(a),
                            2, kLit);
                 }
                 p.Disc(cx, cy, 5.5, kLit);
             } else if (arg == "rain") {
                 Cloud(p, cx, cy - 4);
                 // The cloud is raised by 4 so that its flat base ends at cy + 2, above the drops,
                 // which start at cy + 5. Each drop leans left by 2 over its 5 pixels of fall.
                 for (int k = 0; k < 3; ++k) p.Line(cx - 6 + 6 * k, cy + 5, cx - 8 + 6 * k, cy + 10, 1.6, 0xFF60A8F0);
             } else if (arg == "snow") {
                 Cloud(p, cx, cy - 4);
                 // k & 1 sets the middle flake one pixel lower than its neighbours.
                 for (int k = 0; k < 3; ++k) p.Disc(cx - 6 + 6 * k, cy + 8 + (k & 1), 1.6, kWhite);
             } else {
                 // By now the backing panel is already on the picture, so a refused argument
                 // leaves it partly painted.
                 return false;
             }
             return true;
         }},
        {"thermometer",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double cx = p.W() / 2.0;
             // White tube and bulb first, then a thinner red column and a smaller red bulb inside
             // them. The red starts at y 9 while the tube starts at 3, so the top of the tube
             // shows empty.
             p.Line(cx, 3, cx, 16, 5, kWhite);
             p.Disc(cx, 18, 4, kWhite);
             p.Line(cx, 9, cx, 17, 2, kRed);
             p.Disc(cx, 18, 2.6, kRed);
             return true;
         }},
        {"wind",
         [](Picture& p, const std::string&, const HudStyle&) {
             for (int k = 0; k < 3; ++k) {
                 // The middle stroke is 22 long and the outer two 17. Each curl is centred 2.5
                 // above its stroke's end with radius 2.5, so its lowest point meets the stroke.
                 const double y = 6 + 6 * k, len = 22 - 5 * (k == 1 ? 0 : 1);
                 p.Line(3, y, 3 + len, y, 2, kWhite);
                 Ring(p, 3 + len, y - 2.5, 2.5, 1.6, kWhite);
             }
             return true;
         }},
        {"pause-button",
         [](Picture& p, const std::string&, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 6, 0xA0101830);
             p.Fill(9, 8, 13, 22, kWhite);
             p.Fill(17, 8, 21, 22, kWhite);
             return true;
         }},
        {"lineup-board",
         [](Picture& p, const std::string&, const HudStyle&) {
             Pitch(p, kGrass, kGrassLight, kLine, 6);
             return true;
         }},
        {"role-dot",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             static const std::map<std::string, uint32_t> colours = {
                 {"0", kLit}, {"1", 0xFF3C78DC}, {"2", kGreen}, {"3", kRed}, {"lit", kWhite}};
             // An unknown role is refused here, before anything is drawn.
             auto it = colours.find(arg);
             if (it == colours.end()) return false;
             // Centre and radius both come from the width alone, so the picture has to be square
             // for the dot to sit in the middle.
             const double c = p.W() / 2.0;
             p.Disc(c, c, c, kInk);
             p.Disc(c, c, c - 1.5, it->second);
             // The lit dot is white with a yellow ring laid over its dark rim, so it differs from
             // role 0, which is yellow inside a dark rim.
             if (arg == "lit") Ring(p, c, c, c - 1, 1.5, kLit);
             return true;
         }},
        {"score-bar",
         [](Picture& p, const std::string&, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 4, kEdge);
             // The two halves meet at column 97, a fixed place that does not follow the width. The
             // yellow bar is drawn last, over the seam.
             RoundRect(p, 1, 1, 97, p.H() - 1, 3, 0xF0142850);
             RoundRect(p, 97, 1, p.W() - 1, p.H() - 1, 3, 0xFFF0ECD8);
             p.Fill(97, 1, 99, p.H() - 1, kLit);
             return true;
         }},
        {"stamina-panel",
         [](Picture& p, const std::string&, const HudStyle&) {
             Panel(p, kPanel, 4);
             // The dark trough takes rows 20 to 27 and stops 2 pixels short of either side.
             RoundRect(p, 2, 20, p.W() - 2, 28, 2, 0xFF202830);
             return true;
         }},
        {"stamina-bar",
         [](Picture& p, const std::string&, const HudStyle&) {
             const Rgb red{216, 36, 44}, yellow{242, 194, 48}, green{50, 180, 74};
             for (int x = 0; x < p.W(); ++x) {
                 // Dividing by the width less one makes the last column reach exactly 1, so the
                 // bar must be at least two pixels wide. In a width of 101, column 25 gives 0.25
                 // and mixes red and yellow by half; column 50 gives 0.5 and starts the second
                 // half at yellow; column 100 ends at green.
                 const double t = static_cast<double>(x) / (p.W() - 1);
                 const Rgb c = t < 0.5 ? red.Mix(yellow, t * 2) : yellow.Mix(green, t * 2 - 1);
                 p.Fill(x, 0, x + 1, p.H(), c.Argb());
             }
             // The highlight comes after the columns, which would otherwise paint over it.
             p.Fill(0, 0, p.W(), 1, 0x80FFFFFF);
             return true;
         }},
        {"team-banner",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             if (arg != "left" && arg != "right") return false;
             const double w = p.W(), h = p.H();
             // The outlines are written once, for the left banner, and mirrored for the right one:
             // in a width of 200, x 176 becomes 24. Mirroring reverses the order in which the
             // points turn, which does not matter because Polygon counts crossings and ignores
             // direction. The points are taken by value, so they can be changed in place.
             auto side = [&](std::vector<Pt> pts) {
                 if (arg == "right")
                     for (Pt& q : pts) q.first = w - q.first;
                 return pts;
             };
             Polygon(p, side({{0, 0}, {w - 24, 0}, {w, h / 2}, {w - 24, h}, {0, h}}), kEdge);
             Polygon(p, side({{0, 1.5}, {w - 25, 1.5}, {w - 2.5, h / 2}, {w - 25, h - 1.5}, {0, h - 1.5}}), kPanel);
             Polygon(p, side({{0, h - 6}, {w - 28, h - 6}, {w - 25, h - 3}, {0, h - 3}}), kLit);
             return true;
         }},
        {"radar",
         [](Picture& p, const std::string&, const HudStyle&) {
             // The same pitch as the line-up board's, but in see-through colours and with a margin
             // of 2 instead of 6.
             Pitch(p, 0x90206830, 0x9028783A, 0xC0E8F0E8, 2);
             return true;
         }},
        {"kit-dot",
         [](Picture& p, const std::string& arg, const HudStyle& style) {
             // A negative number turns into a huge size_t and fails the range test below, so one
             // comparison guards both ends. The empty argument needs its own test because atoi
             // reads it as 0, a valid colour number whenever the list has entries.
             const size_t n = static_cast<size_t>(std::atoi(arg.c_str()));
             if (arg.empty() || n >= style.kitColours.size()) return false;
             p.Fill(0, 0, p.W(), p.H(), style.kitColours[n].Argb());
             // Corners cut, so the dot reads as round.
             for (int x : {0, p.W() - 1})
                 for (int y : {0, p.H() - 1}) p.Set(x, y, style.kitColours[n].Argb(110));
             return true;
         }},
        {"mentality",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const Rgb defensive{60, 120, 220}, attacking{216, 50, 40};
             for (int m = 0; m < 5; ++m) {
                 // Five blocks go from blue to red; dividing by 4 gives the first and last the
                 // pure end colours. They are 18 wide on a step of 20, so the last one ends at x
                 // 98. Unless the argument is "lit" they are darkened to 0.45 and made slightly
                 // see-through.
                 const Rgb c = defensive.Mix(attacking, m / 4.0);
                 RoundRect(p, 20 * m, 0, 20 * m + 18, p.H(), 1.5, arg == "lit" ? c.Argb() : c.Scaled(0.45).Argb(200));
             }
             return true;
         }},
        {"gauge-fill",
         [](Picture& p, const std::string&, const HudStyle&) {
             const Rgb green{60, 200, 70}, red{230, 40, 30};
             // One column at either side and two rows at top and bottom stay unpainted. The mix
             // still counts over the full width, so in a width of 101 the colours run from 0.01 to
             // 0.99.
             for (int x = 1; x < p.W() - 1; ++x)
                 p.Fill(x, 2, x + 1, p.H() - 2, green.Mix(red, static_cast<double>(x) / (p.W() - 1)).Argb());
             return true;
         }},
        {"gauge-back",
         [](Picture& p, const std::string&, const HudStyle&) {
             p.Fill(0, 0, p.W(), p.H(), kInk);
             // Drawn one pixel inside the dark fill, which remains as the frame.
             p.Fill(1, 1, p.W() - 1, p.H() - 1, 0xC0404850);
             return true;
         }},
        {"card",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // Refusing other words here lets the colour choice below treat everything but red as
             // yellow.
             if (arg != "red" && arg != "yellow") return false;
             RoundRect(p, 0, 0, p.W(), p.H(), 2, kInk);
             RoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 1.5, arg == "red" ? kRed : 0xFFF6D228);
             return true;
         }},
        {"vs",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // The number is a brightness step: at 0 the ring has 0.7 of its colour and the
             // letters are white, at 2 the ring has its full colour and the letters are mixed 0.6
             // towards yellow. An empty argument reads as 0.
             const int k = std::atoi(arg.c_str());
             const double cx = p.W() / 2.0, cy = p.H() / 2.0;
             p.Disc(cx, cy, 40, kEdge);
             // The OR forces the alpha to full, so the panel colour is opaque here.
             p.Disc(cx, cy, 38, kPanel | 0xFF000000);
             Ring(p, cx, cy, 33, 2, Rgb{242, 194, 48}.Scaled(0.7 + 0.15 * k).Argb());
             // A dark copy, one pixel right and two down, goes first and serves as the letters'
             // shadow.
             CentredText(p, 34, "VS", cx + 1, cy + 2, kInk);
             CentredText(p, 34, "VS", cx, cy, Rgb{255, 255, 255}.Mix(Rgb{242, 194, 48}, 0.3 * k).Argb());
             return true;
         }},
        {"arrow-side",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const uint32_t c = KindColour(arg);
             // KindColour answers 0 for a kind it does not know. No real kind has that value, so
             // it can stand for failure.
             if (!c) return false;
             // With size 6 the tip lies at x 14 and its dark edge at 15.5, so the pointer just
             // fits 16 pixels.
             Pointer(p, 8, 8, 6, 1, 0, c);
             return true;
         }},
        {"arrow-down",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const uint32_t c = KindColour(arg);
             if (!c) return false;
             // y grows downwards, so the direction (0, 1) points down the screen.
             Pointer(p, 8, 8, 6, 0, 1, c);
             return true;
         }},
        {"tip-phone",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // The argument counts steps of 0.3 radian, about 17 degrees. Positive steps turn the
             // phone clockwise on screen, and negative ones turn it back.
             const double a = std::atoi(arg.c_str()) * 0.3, cx = p.W() / 2.0, cy = p.H() / 2.0;
             // Turns an offset from the centre by the angle and moves it onto the picture. Body
             // and screen both go through it, so they stay aligned at every tilt.
             auto corner = [&](double x, double y) {
                 return Pt{cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
             };
             Polygon(p, {corner(-16, -9), corner(16, -9), corner(16, 9), corner(-16, 9)}, kWhite);
             Polygon(p, {corner(-12, -7), corner(12, -7), corner(12, 7), corner(-12, 7)}, 0xFF2A5A9A);
             return true;
         }},
        {"tip-arc",
         [](Picture& p, const std::string&, const HudStyle&) {
             for (int k = 0; k < 16; ++k) {
                 // Sixteen short strokes make an arc from 207 to 333 degrees. With y downwards
                 // those angles lie above the centre (9, 14), so it is a bow whose top is at y 6.
                 // Each stroke ends where the next one starts.
                 const double t0 = kPi * (1.15 + 0.7 * k / 16), t1 = kPi * (1.15 + 0.7 * (k + 1) / 16);
                 p.Line(9 + 8 * std::cos(t0), 14 + 8 * std::sin(t0), 9 + 8 * std::cos(t1), 14 + 8 * std::sin(t1), 2,
                        kLit);
             }
             return true;
         }},
        {"tip-arrow",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             if (arg != "left" && arg != "right") return false;
             Pointer(p, p.W() / 2.0, p.H() / 2.0, 5, arg == "left" ? -1 : 1, 0, kLit);
             return true;
         }},
        {"radar-ball",
         [](Picture& p, const std::string&, const HudStyle&) {
             // Fixed for a picture of 4 by 4 pixels, which the disc fills from edge to edge.
             p.Disc(2, 2, 2, kWhite);
             return true;
         }},
        {"radar-focus",
         [](Picture& p, const std::string&, const HudStyle&) {
             Ring(p, 4, 4, 3, 1.4, kLit);
             return true;
         }},
        {"sub-banner",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double w = p.W(), h = p.H();
             Polygon(p, {{0, 0}, {w, 0}, {w - 14, h}, {0, h}}, kEdge);
             Polygon(p, {{0, 1.5}, {w - 2.5, 1.5}, {w - 15.5, h - 1.5}, {0, h - 1.5}}, kPanel);
             // A faint upright divider at columns 56 and 57, kept 6 pixels clear of the top and
             // bottom.
             p.Fill(56, 6, 58, static_cast<int>(h) - 6, 0x80FFFFFF);
             return true;
         }},
        {"sub-arrow",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             if (arg != "in" && arg != "out") return false;
             const bool in = arg == "in";
             // The player coming in gets a green pointer upwards, the one going out a red pointer
             // downwards; -1 is up because y grows downwards.
             Pointer(p, 6, 6, 4.5, 0, in ? -1 : 1, in ? kGreen : kRed);
             return true;
         }},
        {"speed-panel",
         [](Picture& p, const std::string&, const HudStyle&) {
             Panel(p, kPanel, 5);
             // The speed is written in dark green between the buttons: a light plate under it.
             RoundRect(p, 29, 4, p.W() - 22, p.H() - 4, 4, 0xFFF0ECD8);
             return true;
         }},
        {"speed-button",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // The sign is taken from the start of the argument and the pressed state from "-down"
             // anywhere in it, so "plus-down" is a pressed plus. compare clips its length to the
             // string, so short and empty arguments simply fail to match.
             const bool plus = arg.compare(0, 4, "plus") == 0, down = arg.size() > 5 && arg.find("-down") != std::string::npos;
             if (!plus && arg.compare(0, 5, "minus") != 0) return false;
             Button(p, down);
             const double cx = p.W() / 2.0, cy = p.H() / 2.0;
             p.Line(cx - 5, cy, cx + 5, cy, 2.5, down ? kLit : kWhite);
             // Both signs share the level stroke; the upright one turns the minus into a plus.
             if (plus) p.Line(cx, cy - 5, cx, cy + 5, 2.5, down ? kLit : kWhite);
             return true;
         }},
        {"replay-button",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             Button(p, false);
             // The icon's own answer is passed on, so an unknown icon fails after the empty button
             // has been drawn.
             return ReplayIcon(p, arg, p.W() / 2.0, p.H() / 2.0);
         }},
        {"replay-fill",
         [](Picture& p, const std::string&, const HudStyle&) {
             const Rgb top{120, 190, 250}, bottom{30, 90, 180};
             // Shades from light at the top to dark at the bottom. The division by the height less
             // one needs at least two rows.
             for (int y = 0; y < p.H(); ++y)
                 p.Fill(0, y, p.W() - 1, y + 1, top.Mix(bottom, static_cast<double>(y) / (p.H() - 1)).Argb());
             return true;
         }},
        {"replay-knob",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double c = p.W() / 2.0;
             // Each smaller disc leaves a ring of the one before: 2 pixels of dark rim, then 4 of
             // white, then the blue middle.
             p.Disc(c, c, c, kInk);
             p.Disc(c, c, c - 2, kWhite);
             p.Disc(c, c, c - 6, 0xFF3C78DC);
             return true;
         }},
        {"replay-label",
         [](Picture& p, const std::string&, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 5, 0xE0A01820);
             p.Disc(12, p.H() / 2.0, 5, kWhite);
             const double cy = p.H() / 2.0;
             for (int k = 0; k < 3; ++k) {
                 const double x = 34 + 16 * k;
                 // Three triangles with their tips to the left, around x 34, 50 and 66, follow the
                 // white dot.
                 Polygon(p, {{x - 7, cy}, {x + 5, cy - 7}, {x + 5, cy + 7}}, kWhite);
             }
             return true;
         }},
        {"replay-panel",
         [](Picture& p, const std::string&, const HudStyle&) {
             p.Fill(0, 0, p.W(), p.H(), 0xA0081020);
             p.Fill(0, 0, p.W(), 1, kEdge);
             return true;
         }},
        {"shootout-board",
         [](Picture& p, const std::string&, const HudStyle&) {
             Panel(p, kPanel, 5);
             // Two rows of five faint rings, 19 apart across and 17 down, mark the places for the
             // kicks.
             for (int k = 0; k < 5; ++k)
                 for (int row = 0; row < 2; ++row) Ring(p, 58 + 19 * k, 16 + 17 * row, 6, 1.2, 0x80FFFFFF);
             return true;
         }},
        {"taker-panel",
         [](Picture& p, const std::string&, const HudStyle&) {
             Panel(p, kPanel, 4);
             return true;
         }},
        {"lesson-panel",
         [](Picture& p, const std::string&, const HudStyle&) {
             Panel(p, 0xE0102040, 8);
             p.Fill(8, 24, p.W() - 8, 25, 0x80FFFFFF);
             return true;
         }},
        {"lesson-half",
         [](Picture& p, const std::string&, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 8, 0xC0102040);
             return true;
         }},
        {"lesson-badge",
         [](Picture& p, const std::string&, const HudStyle&) {
             // A ball on a tag in the panel's corner, above the lesson text.
             RoundRect(p, 0, 0, p.W(), p.H(), 6, kLit);
             RoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 4, kPanel | 0xFF000000);
             // The ball is sized from the tag's height: for 28 rows c is 14, the ball's radius 10
             // and its dark spot's 4. Only its sideways place follows the width.
             const double c = p.H() / 2.0;
             p.Disc(p.W() / 2.0, c, c - 4, kWhite);
             Ring(p, p.W() / 2.0, c, c - 4, 1.2, kInk);
             p.Disc(p.W() / 2.0, c, (c - 4) * 0.4, kInk);
             return true;
         }},
        {"lesson-result",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // Only "1" gives the bright ribbon; every other argument gives the darker one, so
             // this painter never refuses.
             RoundRect(p, 0, 0, p.W(), p.H(), 10, arg == "1" ? kLit : 0xFFC89A20);
             for (int k = 0; k < 3; ++k) {
                 const double cx = 40 + 30 * k, cy = p.H() / 2.0;
                 std::vector<Pt> star;
                 for (int i = 0; i < 10; ++i) {
                     // Ten points, 36 degrees apart, alternate between radius 12 and 5, which
                     // makes a five-pointed star. Starting at -90 degrees puts the first long
                     // point at the top.
                     const double a = -kPi / 2 + kPi * i / 5, r = i % 2 ? 5 : 12;
                     star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                 }
                 Polygon(p, star, kWhite);
             }
             return true;
         }},
        {"lesson-tick",
         [](Picture& p, const std::string&, const HudStyle&) {
             p.Line(3, 8, 7, 12, 3, kGreen);
             p.Line(7, 12, 13, 3, 3, kGreen);
             return true;
         }},
        {"lesson-hand",
         [](Picture& p, const std::string&, const HudStyle&) {
             Pointer(p, 12, 12, 9, 1, 0, kWhite);  // forward; the back hand is drawn mirrored
             return true;
         }},
        {"stick-base",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double c = p.W() / 2.0;
             p.Disc(c, c, c - 1, 0x50101830);
             Ring(p, c, c, c - 2, 2.5, 0xA0FFFFFF);
             for (int d = 0; d < 8; ++d) {
                 // Direction 0 is up-left and each step turns 45 degrees clockwise: 1 is up, 3
                 // right, 5 down and 7 left. The stick-dir painter uses the same formula, and the
                 // two must change together or the wedge will miss its pointer.
                 const double a = -3 * kPi / 4 + d * kPi / 4;
                 Pointer(p, c + (c - 12) * std::cos(a), c + (c - 12) * std::sin(a), 5, std::cos(a), std::sin(a),
                         0xA0FFFFFF);
             }
             return true;
         }},
        {"stick-dir",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const int d = std::atoi(arg.c_str());
             // The empty argument is refused on its own because atoi would read it as 0, the
             // up-left direction.
             if (arg.empty() || d < 0 || d > 7) return false;
             const double c = p.W() / 2.0, a = -3 * kPi / 4 + d * kPi / 4;
             std::vector<Pt> wedge = {{c, c}};
             // After the centre come nine points on the rim, covering 22.5 degrees to either side
             // of the direction. For direction 3 that is -22.5 to 22.5 degrees, so neighbouring
             // wedges meet without a gap or an overlap.
             for (int k = 0; k <= 8; ++k) {
                 const double t = a - kPi / 8 + k * kPi / 32;
                 wedge.push_back({c + (c - 3) * std::cos(t), c + (c - 3) * std::sin(t)});
             }
             Polygon(p, wedge, 0x70F2C230);
             return true;
         }},
        {"stick-ring",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double c = p.W() / 2.0;
             // The same ring as the stick's base has, on a fainter disc and without the pointers.
             p.Disc(c, c, c - 1, 0x40101830);
             Ring(p, c, c, c - 2, 2.5, 0xA0FFFFFF);
             return true;
         }},
        {"stick-knob",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double c = p.W() / 2.0;
             p.Disc(c, c, c - 1, 0xC0E8ECF4);
             p.Disc(c, c, c - 8, 0xD0A8B8D0);
             return true;
         }},
        {"pad-button",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // Anything after the letter means pressed, whatever it says. An empty argument gives
             // an empty letter and is refused below.
             const bool down = arg.size() > 1;
             const std::string letter = arg.substr(0, 1);
             if (letter != "A" && letter != "B") return false;
             const double c = p.W() / 2.0;
             const Rgb body = letter == "A" ? Rgb{40, 150, 70} : Rgb{200, 60, 50};
             p.Disc(c, c, c - 1, 0xB0FFFFFF);
             // A pressed button has a brighter and less see-through body. The white disc beneath
             // shows as a rim 3 pixels wide.
             p.Disc(c, c, c - 4, body.Scaled(down ? 1.3 : 1.0).Argb(down ? 240 : 190));
             CentredText(p, 26, letter, c, c, kWhite);
             return true;
         }},
    };
    return painters;
}

}  // namespace

bool PaintHud(const std::string& painter, Picture& p, const HudStyle& style) {
    // The split is at the first colon: "card:red" gives the painter card and the argument red, and
    // later colons stay in the argument. Without a colon, substr takes the whole string as the
    // name and the argument is empty.
    const size_t colon = painter.find(':');
    const std::string name = painter.substr(0, colon),
                      arg = colon == std::string::npos ? "" : painter.substr(colon + 1);
    auto it = Painters().find(name);
    if (it == Painters().end()) {
        std::fprintf(stderr, "kvcontent: no display painter named %s\n", name.c_str());
        return false;
    }
    // On failure the picture may already hold part of the drawing, since some painters refuse only
    // after their backing is down; the caller should not use it.
    if (!it->second(p, arg, style)) {
        std::fprintf(stderr, "kvcontent: the display painter %s does not know '%s'\n", name.c_str(), arg.c_str());
        return false;
    }
    return true;
}

// The words are drawn as they come, with no change of case here. The picture starts at colour 0,
// so the corners outside the slanted ribbon keep a zero alpha.
Picture PaintCaption(const std::string& words) {
    const int pixels = 26, textW = Picture::TextWidth(kSansBoldFont, pixels, words);
    // The 56 extra pixels leave 28 on either side of the words, of which the slant takes up to 14.
    // Words 100 wide give a picture of 156, with the text at x 28.
    const int w = textW + 56, h = 40;
    Picture p(w, h, 0);
    const double dw = w, dh = h;
    Polygon(p, {{14, 0}, {dw, 0}, {dw - 14, dh}, {0, dh}}, 0xE0102C60);
    Polygon(p, {{14, 0}, {dw, 0}, {dw - 1.5, 2.5}, {13, 2.5}}, kLit);
    Polygon(p, {{1, dh - 2.5}, {dw - 13, dh - 2.5}, {dw - 14, dh}, {0, dh}}, kLit);
    const int x = (w - textW) / 2, y = 5;
    // Fifteen dark copies surround the place of the white text, reaching one pixel up and left but
    // two down and right, so the edge is heavier below. They must come before the white copy,
    // which takes the one place skipped here.
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx)
            if (dx || dy) p.Text(kSansBoldFont, pixels, words, x + dx, y + dy, kInk);
    p.Text(kSansBoldFont, pixels, words, x, y, kWhite);
    return p;
}

}  // namespace kvcontent
