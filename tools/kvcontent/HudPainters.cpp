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

namespace kvcontent {

namespace {

constexpr double kPi = 3.14159265358979323846;
const uint32_t kWhite = 0xFFFFFFFF, kInk = 0xFF0C1426, kPanel = 0xD8142850, kEdge = 0xFF7FB2E6, kLit = 0xFFF2C230,
               kGrass = 0xFF2E7D3A, kGrassLight = 0xFF3A9146, kLine = 0xE0F4F4F0, kRed = 0xFFD8242C,
               kGreen = 0xFF32B44A, kCyan = 0xFF40D0F0;

using Pt = std::pair<double, double>;

// A filled polygon, each pixel covered by the share of its 4 x 4 samples inside.
void Polygon(Picture& p, const std::vector<Pt>& pts, uint32_t argb) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& q : pts) {
        x0 = std::min(x0, q.first), x1 = std::max(x1, q.first);
        y0 = std::min(y0, q.second), y1 = std::max(y1, q.second);
    }
    auto inside = [&](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Pt &a = pts[i], &b = pts[j];
            if ((a.second > y) != (b.second > y) &&
                x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
                in = !in;
        }
        return in;
    };
    for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(x1); ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            if (n) p.Blend(x, y, argb, n * 255 / 16);
        }
}

// A rounded rectangle [x0, x1) x [y0, y1) of corner radius r, with alpha written as given.
void RoundRect(Picture& p, int x0, int y0, int x1, int y1, double r, uint32_t argb) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double cx = std::min(std::max(x + 0.5, x0 + r), x1 - r),
                         cy = std::min(std::max(y + 0.5, y0 + r), y1 - r);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double cover = std::min(1.0, std::max(0.0, r - d + 0.5));
            if (cover <= 0) continue;
            const uint32_t a = static_cast<uint32_t>((argb >> 24) * cover);
            p.Set(x, y, a << 24 | (argb & 0xFFFFFF));
        }
}

// A panel: a rounded body with a light edge and a lighter top line.
void Panel(Picture& p, uint32_t body = kPanel, double r = 5) {
    RoundRect(p, 0, 0, p.W(), p.H(), r, kEdge);
    RoundRect(p, 1, 1, p.W() - 1, p.H() - 1, r - 1, body);
    p.Fill(static_cast<int>(r), 2, p.W() - static_cast<int>(r), 3, 0x60FFFFFF);
}

void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb) {
    for (int a = 0; a < 96; ++a) {
        const double t0 = 2 * kPi * a / 96, t1 = 2 * kPi * (a + 1) / 96;
        p.Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), width, argb);
    }
}

// Text centred on (cx, cy), bold.
void CentredText(Picture& p, int pixels, const std::string& text, double cx, double cy, uint32_t argb) {
    const int w = Picture::TextWidth(kSansBoldFont, pixels, text);
    p.Text(kSansBoldFont, pixels, text, static_cast<int>(cx - w / 2.0), static_cast<int>(cy - pixels * 0.62), argb);
}

// A triangle pointing in direction (dx, dy) inside the box, with a dark edge.
void Pointer(Picture& p, double cx, double cy, double size, double dx, double dy, uint32_t argb) {
    const double nx = -dy, ny = dx;
    std::vector<Pt> tri = {{cx + dx * size, cy + dy * size},
                           {cx - dx * size * 0.6 + nx * size * 0.8, cy - dy * size * 0.6 + ny * size * 0.8},
                           {cx - dx * size * 0.6 - nx * size * 0.8, cy - dy * size * 0.6 - ny * size * 0.8}};
    std::vector<Pt> edge = tri;
    for (Pt& q : edge) q = {cx + (q.first - cx) * 1.25, cy + (q.second - cy) * 1.25};
    Polygon(p, edge, kInk);
    Polygon(p, tri, argb);
}

uint32_t KindColour(const std::string& kind) {
    if (kind == "0") return kLit;
    if (kind == "1") return kWhite;
    if (kind == "2") return kRed;
    if (kind == "user2") return kCyan;
    return 0;
}

void Pitch(Picture& p, uint32_t grass, uint32_t stripe, uint32_t line, int margin) {
    const int w = p.W(), h = p.H();
    p.Fill(0, 0, w, h, grass);
    for (int k = 0; k < 12; k += 2) p.Fill(w * k / 12, 0, w * (k + 1) / 12, h, stripe);
    const double l = margin, r = w - 1 - margin, t = margin, b = h - 1 - margin, lw = std::max(1.0, w / 200.0);
    p.Line(l, t, r, t, lw, line);
    p.Line(l, b, r, b, lw, line);
    p.Line(l, t, l, b, lw, line);
    p.Line(r, t, r, b, lw, line);
    p.Line(w / 2.0, t, w / 2.0, b, lw, line);
    Ring(p, w / 2.0, h / 2.0, (b - t) * 0.14, lw, line);
    const double bw = (r - l) * 0.16, bh = (b - t) * 0.58;
    for (int side = 0; side < 2; ++side) {
        const double x = side ? r : l, in = side ? -bw : bw, y0 = h / 2.0 - bh / 2, y1 = h / 2.0 + bh / 2;
        p.Line(x, y0, x + in, y0, lw, line);
        p.Line(x + in, y0, x + in, y1, lw, line);
        p.Line(x, y1, x + in, y1, lw, line);
    }
}

// Icons of the replay buttons, centred on (cx, cy).
bool ReplayIcon(Picture& p, const std::string& icon, double cx, double cy) {
    const uint32_t c = kWhite;
    auto tri = [&](double x, double dir, double s) {
        Polygon(p, {{x + dir * s, cy}, {x - dir * s, cy - s}, {x - dir * s, cy + s}}, c);
    };
    if (icon == "play") {
        tri(cx + 2, 1, 8);
    } else if (icon == "pause") {
        p.Fill(static_cast<int>(cx) - 7, static_cast<int>(cy) - 8, static_cast<int>(cx) - 2, static_cast<int>(cy) + 8,
               c);
        p.Fill(static_cast<int>(cx) + 2, static_cast<int>(cy) - 8, static_cast<int>(cx) + 7, static_cast<int>(cy) + 8,
               c);
    } else if (icon == "step") {
        tri(cx - 2, 1, 7);
        p.Fill(static_cast<int>(cx) + 6, static_cast<int>(cy) - 7, static_cast<int>(cx) + 9, static_cast<int>(cy) + 7,
               c);
    } else if (icon == "rewind") {
        p.Fill(static_cast<int>(cx) - 10, static_cast<int>(cy) - 7, static_cast<int>(cx) - 7, static_cast<int>(cy) + 7,
               c);
        tri(cx - 1, -1, 6);
        tri(cx + 8, -1, 6);
    } else if (icon == "next") {
        tri(cx - 5, 1, 6);
        tri(cx + 4, 1, 6);
        p.Fill(static_cast<int>(cx) + 10, static_cast<int>(cy) - 7, static_cast<int>(cx) + 13, static_cast<int>(cy) + 7,
               c);
    } else if (icon == "closer" || icon == "farther") {
        Ring(p, cx - 2, cy - 2, 7, 2.2, c);
        p.Line(cx + 3, cy + 3, cx + 10, cy + 10, 3, c);
        p.Line(cx - 6, cy - 2, cx + 2, cy - 2, 2, c);
        if (icon == "closer") p.Line(cx - 2, cy - 6, cx - 2, cy + 2, 2, c);
    } else if (icon == "tilt-up" || icon == "tilt-down") {
        const double d = icon == "tilt-up" ? -1 : 1;
        Polygon(p, {{cx, cy + d * 9}, {cx - 10, cy - d * 3}, {cx + 10, cy - d * 3}}, c);
        p.Line(cx - 10, cy - d * 8, cx + 10, cy - d * 8, 2, c);
    } else if (icon == "turn-left" || icon == "turn-right") {
        const double d = icon == "turn-left" ? -1 : 1;
        for (int a = 0; a < 24; ++a) {
            const double t0 = kPi * (1.1 + 0.8 * a / 24), t1 = kPi * (1.1 + 0.8 * (a + 1) / 24);
            p.Line(cx + d * 9 * std::cos(t0) * -1, cy + 4 + 9 * std::sin(t0), cx + d * 9 * std::cos(t1) * -1,
                   cy + 4 + 9 * std::sin(t1), 2.5, c);
        }
        Polygon(p, {{cx + d * 12, cy + 2}, {cx + d * 5, cy - 2}, {cx + d * 11, cy - 7}}, c);
    } else if (icon == "exit") {
        p.Line(cx - 7, cy - 7, cx + 7, cy + 7, 3.5, c);
        p.Line(cx + 7, cy - 7, cx - 7, cy + 7, 3.5, c);
    } else if (icon == "save") {
        RoundRect(p, static_cast<int>(cx) - 8, static_cast<int>(cy) - 8, static_cast<int>(cx) + 8,
                  static_cast<int>(cy) + 8, 2, c);
        p.Fill(static_cast<int>(cx) - 5, static_cast<int>(cy) - 8, static_cast<int>(cx) + 4, static_cast<int>(cy) - 3,
               kInk);
        p.Fill(static_cast<int>(cx) - 5, static_cast<int>(cy) + 1, static_cast<int>(cx) + 6, static_cast<int>(cy) + 8,
               0xFF2050A0);
    } else {
        return false;
    }
    return true;
}

void Button(Picture& p, bool down) {
    RoundRect(p, 0, 0, p.W(), p.H(), 6, kEdge);
    RoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 5, down ? 0xF03A6EB0 : 0xE0183060);
    p.Fill(5, 2, p.W() - 5, 3, 0x70FFFFFF);
}

void Cloud(Picture& p, double cx, double cy) {
    p.Disc(cx - 6, cy + 1, 5, 0xFFC8CED8);
    p.Disc(cx + 1, cy - 3, 7, 0xFFD8DEE6);
    p.Disc(cx + 8, cy + 1, 5, 0xFFC8CED8);
    p.Fill(static_cast<int>(cx) - 6, static_cast<int>(cy), static_cast<int>(cx) + 9, static_cast<int>(cy) + 6,
           0xFFC8CED8);
}

using Painter = std::function<bool(Picture&, const std::string&, const HudStyle&)>;

const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"stadium-banner",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double w = p.W(), h = p.H();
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
             for (int r = 1; r < 3; ++r) p.Fill(6, 18 * r + 1, p.W() - 6, 18 * r + 2, 0x50FFFFFF);
             return true;
         }},
        {"weather",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             // The row's backing: its name, the wind and the temperature are drawn over it, so the row
             // reads over the stands and the boards.
             Panel(p, kPanel, 5);
             const double cx = 15, cy = p.H() / 2.0;
             if (arg == "clear") {
                 for (int k = 0; k < 8; ++k) {
                     const double a = kPi * k / 4;
                     p.Line(cx + 7 * std::cos(a), cy + 7 * std::sin(a), cx + 11 * std::cos(a), cy + 11 * std::sin(a),
                            2, kLit);
                 }
                 p.Disc(cx, cy, 5.5, kLit);
             } else if (arg == "rain") {
                 Cloud(p, cx, cy - 4);
                 for (int k = 0; k < 3; ++k) p.Line(cx - 6 + 6 * k, cy + 5, cx - 8 + 6 * k, cy + 10, 1.6, 0xFF60A8F0);
             } else if (arg == "snow") {
                 Cloud(p, cx, cy - 4);
                 for (int k = 0; k < 3; ++k) p.Disc(cx - 6 + 6 * k, cy + 8 + (k & 1), 1.6, kWhite);
             } else {
                 return false;
             }
             return true;
         }},
        {"thermometer",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double cx = p.W() / 2.0;
             p.Line(cx, 3, cx, 16, 5, kWhite);
             p.Disc(cx, 18, 4, kWhite);
             p.Line(cx, 9, cx, 17, 2, kRed);
             p.Disc(cx, 18, 2.6, kRed);
             return true;
         }},
        {"wind",
         [](Picture& p, const std::string&, const HudStyle&) {
             for (int k = 0; k < 3; ++k) {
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
             auto it = colours.find(arg);
             if (it == colours.end()) return false;
             const double c = p.W() / 2.0;
             p.Disc(c, c, c, kInk);
             p.Disc(c, c, c - 1.5, it->second);
             if (arg == "lit") Ring(p, c, c, c - 1, 1.5, kLit);
             return true;
         }},
        {"score-bar",
         [](Picture& p, const std::string&, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 4, kEdge);
             RoundRect(p, 1, 1, 97, p.H() - 1, 3, 0xF0142850);
             RoundRect(p, 97, 1, p.W() - 1, p.H() - 1, 3, 0xFFF0ECD8);
             p.Fill(97, 1, 99, p.H() - 1, kLit);
             return true;
         }},
        {"stamina-panel",
         [](Picture& p, const std::string&, const HudStyle&) {
             Panel(p, kPanel, 4);
             RoundRect(p, 2, 20, p.W() - 2, 28, 2, 0xFF202830);
             return true;
         }},
        {"stamina-bar",
         [](Picture& p, const std::string&, const HudStyle&) {
             const Rgb red{216, 36, 44}, yellow{242, 194, 48}, green{50, 180, 74};
             for (int x = 0; x < p.W(); ++x) {
                 const double t = static_cast<double>(x) / (p.W() - 1);
                 const Rgb c = t < 0.5 ? red.Mix(yellow, t * 2) : yellow.Mix(green, t * 2 - 1);
                 p.Fill(x, 0, x + 1, p.H(), c.Argb());
             }
             p.Fill(0, 0, p.W(), 1, 0x80FFFFFF);
             return true;
         }},
        {"team-banner",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             if (arg != "left" && arg != "right") return false;
             const double w = p.W(), h = p.H();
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
             Pitch(p, 0x90206830, 0x9028783A, 0xC0E8F0E8, 2);
             return true;
         }},
        {"kit-dot",
         [](Picture& p, const std::string& arg, const HudStyle& style) {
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
                 const Rgb c = defensive.Mix(attacking, m / 4.0);
                 RoundRect(p, 20 * m, 0, 20 * m + 18, p.H(), 1.5, arg == "lit" ? c.Argb() : c.Scaled(0.45).Argb(200));
             }
             return true;
         }},
        {"gauge-fill",
         [](Picture& p, const std::string&, const HudStyle&) {
             const Rgb green{60, 200, 70}, red{230, 40, 30};
             for (int x = 1; x < p.W() - 1; ++x)
                 p.Fill(x, 2, x + 1, p.H() - 2, green.Mix(red, static_cast<double>(x) / (p.W() - 1)).Argb());
             return true;
         }},
        {"gauge-back",
         [](Picture& p, const std::string&, const HudStyle&) {
             p.Fill(0, 0, p.W(), p.H(), kInk);
             p.Fill(1, 1, p.W() - 1, p.H() - 1, 0xC0404850);
             return true;
         }},
        {"card",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             if (arg != "red" && arg != "yellow") return false;
             RoundRect(p, 0, 0, p.W(), p.H(), 2, kInk);
             RoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 1.5, arg == "red" ? kRed : 0xFFF6D228);
             return true;
         }},
        {"vs",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const int k = std::atoi(arg.c_str());
             const double cx = p.W() / 2.0, cy = p.H() / 2.0;
             p.Disc(cx, cy, 40, kEdge);
             p.Disc(cx, cy, 38, kPanel | 0xFF000000);
             Ring(p, cx, cy, 33, 2, Rgb{242, 194, 48}.Scaled(0.7 + 0.15 * k).Argb());
             CentredText(p, 34, "VS", cx + 1, cy + 2, kInk);
             CentredText(p, 34, "VS", cx, cy, Rgb{255, 255, 255}.Mix(Rgb{242, 194, 48}, 0.3 * k).Argb());
             return true;
         }},
        {"arrow-side",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const uint32_t c = KindColour(arg);
             if (!c) return false;
             Pointer(p, 8, 8, 6, 1, 0, c);
             return true;
         }},
        {"arrow-down",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const uint32_t c = KindColour(arg);
             if (!c) return false;
             Pointer(p, 8, 8, 6, 0, 1, c);
             return true;
         }},
        {"tip-phone",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const double a = std::atoi(arg.c_str()) * 0.3, cx = p.W() / 2.0, cy = p.H() / 2.0;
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
             p.Fill(56, 6, 58, static_cast<int>(h) - 6, 0x80FFFFFF);
             return true;
         }},
        {"sub-arrow",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             if (arg != "in" && arg != "out") return false;
             const bool in = arg == "in";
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
             const bool plus = arg.compare(0, 4, "plus") == 0, down = arg.size() > 5 && arg.find("-down") != std::string::npos;
             if (!plus && arg.compare(0, 5, "minus") != 0) return false;
             Button(p, down);
             const double cx = p.W() / 2.0, cy = p.H() / 2.0;
             p.Line(cx - 5, cy, cx + 5, cy, 2.5, down ? kLit : kWhite);
             if (plus) p.Line(cx, cy - 5, cx, cy + 5, 2.5, down ? kLit : kWhite);
             return true;
         }},
        {"replay-button",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             Button(p, false);
             return ReplayIcon(p, arg, p.W() / 2.0, p.H() / 2.0);
         }},
        {"replay-fill",
         [](Picture& p, const std::string&, const HudStyle&) {
             const Rgb top{120, 190, 250}, bottom{30, 90, 180};
             for (int y = 0; y < p.H(); ++y)
                 p.Fill(0, y, p.W() - 1, y + 1, top.Mix(bottom, static_cast<double>(y) / (p.H() - 1)).Argb());
             return true;
         }},
        {"replay-knob",
         [](Picture& p, const std::string&, const HudStyle&) {
             const double c = p.W() / 2.0;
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
             const double c = p.H() / 2.0;
             p.Disc(p.W() / 2.0, c, c - 4, kWhite);
             Ring(p, p.W() / 2.0, c, c - 4, 1.2, kInk);
             p.Disc(p.W() / 2.0, c, (c - 4) * 0.4, kInk);
             return true;
         }},
        {"lesson-result",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             RoundRect(p, 0, 0, p.W(), p.H(), 10, arg == "1" ? kLit : 0xFFC89A20);
             for (int k = 0; k < 3; ++k) {
                 const double cx = 40 + 30 * k, cy = p.H() / 2.0;
                 std::vector<Pt> star;
                 for (int i = 0; i < 10; ++i) {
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
                 const double a = -3 * kPi / 4 + d * kPi / 4;
                 Pointer(p, c + (c - 12) * std::cos(a), c + (c - 12) * std::sin(a), 5, std::cos(a), std::sin(a),
                         0xA0FFFFFF);
             }
             return true;
         }},
        {"stick-dir",
         [](Picture& p, const std::string& arg, const HudStyle&) {
             const int d = std::atoi(arg.c_str());
             if (arg.empty() || d < 0 || d > 7) return false;
             const double c = p.W() / 2.0, a = -3 * kPi / 4 + d * kPi / 4;
             std::vector<Pt> wedge = {{c, c}};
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
             const bool down = arg.size() > 1;
             const std::string letter = arg.substr(0, 1);
             if (letter != "A" && letter != "B") return false;
             const double c = p.W() / 2.0;
             const Rgb body = letter == "A" ? Rgb{40, 150, 70} : Rgb{200, 60, 50};
             p.Disc(c, c, c - 1, 0xB0FFFFFF);
             p.Disc(c, c, c - 4, body.Scaled(down ? 1.3 : 1.0).Argb(down ? 240 : 190));
             CentredText(p, 26, letter, c, c, kWhite);
             return true;
         }},
    };
    return painters;
}

}  // namespace

bool PaintHud(const std::string& painter, Picture& p, const HudStyle& style) {
    const size_t colon = painter.find(':');
    const std::string name = painter.substr(0, colon),
                      arg = colon == std::string::npos ? "" : painter.substr(colon + 1);
    auto it = Painters().find(name);
    if (it == Painters().end()) {
        std::fprintf(stderr, "kvcontent: no display painter named %s\n", name.c_str());
        return false;
    }
    if (!it->second(p, arg, style)) {
        std::fprintf(stderr, "kvcontent: the display painter %s does not know '%s'\n", name.c_str(), arg.c_str());
        return false;
    }
    return true;
}

Picture PaintCaption(const std::string& words) {
    const int pixels = 26, textW = Picture::TextWidth(kSansBoldFont, pixels, words);
    const int w = textW + 56, h = 40;
    Picture p(w, h, 0);
    const double dw = w, dh = h;
    Polygon(p, {{14, 0}, {dw, 0}, {dw - 14, dh}, {0, dh}}, 0xE0102C60);
    Polygon(p, {{14, 0}, {dw, 0}, {dw - 1.5, 2.5}, {13, 2.5}}, kLit);
    Polygon(p, {{1, dh - 2.5}, {dw - 13, dh - 2.5}, {dw - 14, dh}, {0, dh}}, kLit);
    const int x = (w - textW) / 2, y = 5;
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx)
            if (dx || dy) p.Text(kSansBoldFont, pixels, words, x + dx, y + dy, kInk);
    p.Text(kSansBoldFont, pixels, words, x, y, kWhite);
    return p;
}

}  // namespace kvcontent

namespace kvcontent {

void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& points, uint32_t argb) {
    Polygon(p, points, argb);
}

void FillRoundRect(Picture& p, int x0, int y0, int x1, int y1, double r, uint32_t argb) {
    RoundRect(p, x0, y0, x1, y1, r, argb);
}

}  // namespace kvcontent
