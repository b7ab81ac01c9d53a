// The pictures of the line-up and strategy screens: the small and big pitch of the formation preview,
// the tuning board with its grid, the players' markers by line, the squad list with its rows, status
// icons, the mentality bar and the tactics buttons. The menus' scheme: cream and dark green, orange and
// gold for what is lit; the four lines keep the colours the list writes positions in.
#include "LineUpPainters.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include "HudPainters.h"

namespace kvcontent {

namespace {

constexpr double kPi = 3.14159265358979323846;
const uint32_t kCream = 0xFFF6EED8, kGreen = 0xFF1E5A2A, kOrange = 0xFFFD8403, kGold = 0xFFF2C230, kInk = 0xFF101A28,
               kLine = 0xD0F4F4F4;
// Keeper, defender, midfielder, forward.
const uint32_t kLineColour[4] = {0xFFE8D040, 0xFF2C8CFF, 0xFF30C040, 0xFFE83A30};

using Args = std::vector<std::string>;
using Painter = std::function<bool(Picture&, const Args&)>;

int Arg(const Args& a, size_t i, int otherwise) { return a.size() > i ? std::atoi(a[i].c_str()) : otherwise; }

void Ring(Picture& p, double cx, double cy, double rx, double ry, double width, uint32_t argb) {
    for (int k = 0; k < 48; ++k) {
        const double t0 = 2 * kPi * k / 48, t1 = 2 * kPi * (k + 1) / 48;
        p.Line(cx + rx * std::cos(t0), cy + ry * std::sin(t0), cx + rx * std::cos(t1), cy + ry * std::sin(t1), width,
               argb);
    }
}

void Frame(Picture& p, double x0, double y0, double x1, double y1, double w, uint32_t argb) {
    p.Line(x0, y0, x1, y0, w, argb);
    p.Line(x1, y0, x1, y1, w, argb);
    p.Line(x1, y1, x0, y1, w, argb);
    p.Line(x0, y1, x0, y0, w, argb);
}

// Grass in stripes across the pitch's length, which runs along x (across) or y (up).
void Grass(Picture& p, bool across, int stripes) {
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            const int along = across ? x * stripes / p.W() : y * stripes / p.H();
            p.Set(x, y, along % 2 ? 0xFF2E8A40 : 0xFF3A9A4C);
        }
}

// A pitch seen from above, its length up the picture (the far goal at the top) or across it (the own
// goal at the left).
void Pitch(Picture& p, bool across) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 5, 0xFF1A5028);
    Picture grass(p.W() - 6, p.H() - 6);
    Grass(grass, across, 10);
    p.Paste(grass, 3, 3);
    const double x0 = 5, y0 = 5, x1 = p.W() - 6, y1 = p.H() - 6, w = 1.2;
    Frame(p, x0, y0, x1, y1, w, kLine);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (across) {
        const double box = (y1 - y0) * 0.55, depth = (x1 - x0) * 0.15;
        p.Line(cx, y0, cx, y1, w, kLine);
        Ring(p, cx, cy, (y1 - y0) * 0.16, (y1 - y0) * 0.16, w, kLine);
        Frame(p, x0, cy - box / 2, x0 + depth, cy + box / 2, w, kLine);
        Frame(p, x1 - depth, cy - box / 2, x1, cy + box / 2, w, kLine);
    } else {
        const double box = (x1 - x0) * 0.55, depth = (y1 - y0) * 0.15;
        p.Line(x0, cy, x1, cy, w, kLine);
        Ring(p, cx, cy, (x1 - x0) * 0.16, (x1 - x0) * 0.16, w, kLine);
        Frame(p, cx - box / 2, y0, cx + box / 2, y0 + depth, w, kLine);
        Frame(p, cx - box / 2, y1 - depth, cx + box / 2, y1, w, kLine);
    }
}

// A round marker of a line's colour with a dark edge; "lit" adds a gold ring.
void Marker(Picture& p, int line, bool lit) {
    const double c = p.W() / 2.0, r = p.W() / 2.0 - 0.5;
    p.Disc(c, c, r, lit ? kGold : kInk);
    p.Disc(c, c, r - (lit ? 2.2 : 1.2), kLineColour[line & 3]);
    p.Disc(c - r * 0.3, c - r * 0.3, r * 0.25, 0x70FFFFFF);
}

void Triangle(Picture& p, double cx, double cy, double s, double dy, uint32_t argb) {
    FillPolygon(p, {{cx, cy + dy * s}, {cx - s, cy - dy * s * 0.6}, {cx + s, cy - dy * s * 0.6}}, argb);
}

// Status icons of the squad list: morale 0 (worst) to 4 as a bar of five steps, an injury's cross, a
// booking's yellow card, a ban's red card.
void Morale(Picture& p, int level) {
    static const uint32_t kLevel[5] = {0xFFD03028, 0xFFE8802A, 0xFFE8D040, 0xFF80C840, 0xFF30B040};
    for (int k = 0; k < 5; ++k) {
        const int h = 3 + 2 * k, x = 1 + 2 * k;
        p.Fill(x, p.H() - 1 - h, x + 2, p.H() - 1, k <= level ? kLevel[level] : 0x60FFFFFF);
    }
}

void Card(Picture& p, uint32_t colour) {
    FillRoundRect(p, 2, 0, p.W() - 2, p.H(), 1.5, kInk);
    FillRoundRect(p, 3, 1, p.W() - 3, p.H() - 1, 1, colour);
}

// The tactics buttons, upright plates: another formation's arrow round, the formation page's lines of
// dots, or the tuning board's grid with a player on it.
void TacticsButton(Picture& p, const std::string& icon) {
    const double cx = p.W() / 2.0, cy = p.H() / 2.0, r = std::min(p.W(), p.H()) / 2.0;
    FillRoundRect(p, 0, 0, p.W(), p.H(), r, kGold);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, r - 2, 0xFF142C4C);
    if (icon == "next") {
        Ring(p, cx, cy, r * 0.5, r * 0.5, 3, kOrange);
        Triangle(p, cx + r * 0.5, cy - 2, 5, 1, kOrange);
    } else if (icon == "strategy") {
        static const int kRows[4] = {1, 4, 4, 2};
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < kRows[row]; ++k)
                p.Disc(cx + (k - (kRows[row] - 1) / 2.0) * r * 0.42, cy + r * 1.1 - row * r * 0.7, 2.4,
                       kLineColour[row]);
    } else {
        for (int k = -2; k <= 2; ++k) {
            p.Line(cx + k * r * 0.3, cy - r * 1.2, cx + k * r * 0.3, cy + r * 1.2, 1, 0xC0F4F4F4);
            p.Line(cx - r * 0.7, cy + k * r * 0.5, cx + r * 0.7, cy + k * r * 0.5, 1, 0xC0F4F4F4);
        }
        p.Disc(cx + r * 0.3, cy - r * 0.5, 4, kOrange);
    }
}

const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"pitch",
         [](Picture& p, const Args& a) {
             Pitch(p, !a.empty() && a[0] == "across");
             return true;
         }},
        // The tuning board: the pitch across with the cells of the formation grid (33 x 21).
        {"board",
         [](Picture& p, const Args&) {
             Pitch(p, true);
             for (int k = 1; k < 33; ++k) {
                 const double x = 3 + (p.W() - 6) * k / 33.0;
                 p.Line(x, 3, x, p.H() - 3, 0.6, 0x28FFFFFF);
             }
             for (int k = 1; k < 21; ++k) {
                 const double y = 3 + (p.H() - 6) * k / 21.0;
                 p.Line(3, y, p.W() - 3, y, 0.6, 0x28FFFFFF);
             }
             return true;
         }},
        {"marker",
         [](Picture& p, const Args& a) {
             Marker(p, Arg(a, 0, 0), a.size() > 1 && a[1] == "lit");
             return true;
         }},
        // The lit marker's pulse: a gold ring of the given thickness.
        {"pulse",
         [](Picture& p, const Args& a) {
             const double c = p.W() / 2.0;
             Ring(p, c, c, c - 1.5, c - 1.5, Arg(a, 0, 2), kGold);
             p.Disc(c, c, c * 0.45, kCream);
             return true;
         }},
        // The attack arrow beside the big pitch, its glow at step 0 to 4.
        {"attack",
         [](Picture& p, const Args& a) {
             const int step = Arg(a, 0, 0);
             const double c = p.W() / 2.0;
             const uint32_t glow = static_cast<uint32_t>(120 + 30 * step) << 24 | 0x00FD8403;
             p.Fill(static_cast<int>(c - 2), p.W(), static_cast<int>(c + 2), p.H(), glow);
             Triangle(p, c, c + 1, c - 0.5, -1, kOrange);
             return true;
         }},
        {"listbox",
         [](Picture& p, const Args& a) {
             const int row = Arg(a, 0, 19);
             FillRoundRect(p, 0, 0, p.W(), p.H(), 6, 0xB0081828);
             FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 5, 0x90102840);
             for (int y = row; y < p.H() - 2; y += row) p.Line(4, y, p.W() - 4, y, 0.8, 0x40F2C230);
             return true;
         }},
        {"row",
         [](Picture& p, const Args& a) {
             const bool lit = !a.empty() && a[0] == "lit";
             FillRoundRect(p, 0, 0, p.W(), p.H(), 4, lit ? 0xC0F2C230 : 0xA0FD8403);
             FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 3, lit ? 0x90FFE8A0 : 0x70FFB060);
             return true;
         }},
        {"header",
         [](Picture& p, const Args&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), p.H() / 2.0, 0x90000000);
             FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, p.H() / 2.0 - 1, kCream);
             return true;
         }},
        // The heading strip over the formation list.
        {"strip",
         [](Picture& p, const Args&) {
             FillRoundRect(p, 2, 2, p.W() - 2, p.H(), 8, kGreen);
             p.Fill(2, p.H() - 2, p.W() - 2, p.H(), kGold);
             return true;
         }},
        {"updown",
         [](Picture& p, const Args& a) {
             const double dy = !a.empty() && a[0] == "down" ? 1 : -1;
             Triangle(p, p.W() / 2.0, p.H() / 2.0, p.H() / 2.0 + 0.5, dy, kInk);
             Triangle(p, p.W() / 2.0, p.H() / 2.0, p.H() / 2.0 - 1, dy, kOrange);
             return true;
         }},
        {"morale",
         [](Picture& p, const Args& a) {
             Morale(p, Arg(a, 0, 2));
             return true;
         }},
        {"injured",
         [](Picture& p, const Args&) {
             p.Disc(p.W() / 2.0, p.H() / 2.0, p.W() / 2.0 - 0.5, 0xFFF4F4F4);
             p.Fill(p.W() / 2 - 1, 2, p.W() / 2 + 1, p.H() - 2, 0xFFD02020);
             p.Fill(2, p.H() / 2 - 1, p.W() - 2, p.H() / 2 + 1, 0xFFD02020);
             return true;
         }},
        {"card",
         [](Picture& p, const Args& a) {
             Card(p, !a.empty() && a[0] == "red" ? 0xFFD02020 : 0xFFF2D020);
             return true;
         }},
        // The mentality bar's track, its fill (defensive blue to attacking red) and its knob.
        {"track",
         [](Picture& p, const Args&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), p.H() / 2.0, kInk);
             FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, p.H() / 2.0 - 1, 0xFF3A4458);
             return true;
         }},
        {"fill",
         [](Picture& p, const Args&) {
             for (int x = 0; x < p.W(); ++x) {
                 const Rgb c =
                     Rgb{44, 140, 255}.Mix(Rgb{232, 58, 48}, p.W() > 1 ? static_cast<double>(x) / (p.W() - 1) : 0);
                 for (int y = 1; y < p.H() - 1; ++y) p.Set(x, y, c.Argb());
             }
             return true;
         }},
        {"knob",
         [](Picture& p, const Args&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), 3, kInk);
             FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 2, kGold);
             return true;
         }},
        {"tactics",
         [](Picture& p, const Args& a) {
             if (a.empty() || (a[0] != "next" && a[0] != "strategy" && a[0] != "tuning")) return false;
             TacticsButton(p, a[0]);
             return true;
         }},
    };
    return painters;
}

}  // namespace

bool IsLineUpPainter(const std::string& name) { return Painters().count(name) != 0; }

bool PaintLineUp(const std::string& name, const std::vector<std::string>& args, Picture& p) {
    auto it = Painters().find(name);
    return it != Painters().end() && it->second(p, args);
}

}  // namespace kvcontent
