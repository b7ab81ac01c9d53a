/*
 * Paints the service's shapes onto a Picture with plain fills, lines, discs and polygons, laid
 * from back to front so that a later layer covers or tints an earlier one. The full-picture
 * painters take their size from the Picture itself, while the small icons are placed by a centre,
 * a top and a size so that tiles and rows can share them. Nothing is kept between calls, so a
 * result depends on the arguments and on what the Picture already holds. Flag alone reports
 * failure, returning false for a pattern it can't draw.
 */
#include "ServiceShapes.h"
#include <cmath>
#include <cstdlib>
#include "HudPainters.h"

namespace kvcontent::service {

namespace {

// Fills rows y0 to y1 - 1. Dividing by the row count less one makes the last row exactly the
// bottom colour: five rows mix at 0, 0.25, 0.5, 0.75 and 1. A single row takes fraction 0, which
// also avoids dividing by zero.
void Gradient(Picture& p, int y0, int y1, const Rgb& top, const Rgb& bottom, int alpha = 255) {
    for (int y = y0; y < y1; ++y) {
        const Rgb c = top.Mix(bottom, y1 > y0 + 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0);
        p.Fill(0, y, p.W(), y + 1, c.Argb(alpha));
    }
}

// Reads RRGGBB without a prefix, so "FF8000" gives 255, 128, 0. Text that doesn't start with a hex
// number gives black, and bits above the low 24 are dropped.
Rgb Hex(const std::string& s) {
    const unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
    return Rgb{static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF)};
}

// The two ink lines run from the top corners and meet at mid width, 55% of the way down, to form
// the flap.
void Envelope(Picture& p, double x0, double y0, double w, double h, uint32_t argb, uint32_t ink) {
    p.Fill(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + w), static_cast<int>(y0 + h), argb);
    p.Line(x0, y0, x0 + w / 2, y0 + h * 0.55, 2, ink);
    p.Line(x0 + w, y0, x0 + w / 2, y0 + h * 0.55, 2, ink);
}

}  // namespace

// The light falls off with the square of the distance left to the rim: alpha 110 at the centre is
// 27 halfway out and nothing at r. Backdrop puts centres outside the picture, so Blend is also
// given coordinates beyond its edges.
void Glow(Picture& p, double cx, double cy, double r, uint32_t rgb, int alpha) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            // The half pixel measures from the pixel's middle, which keeps the glow even around
            // its centre.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            // Callers pass rgb without an alpha byte, so it is set to opaque here and the strength
            // travels only in the last argument.
            if (d < 1) p.Blend(x, y, rgb | 0xFF000000u, static_cast<int>(alpha * (1 - d) * (1 - d)));
        }
}

// A circle of 72 straight chords, five degrees each. The last one ends at a full turn, where the
// first began, so the ring closes.
void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb) {
    for (int a = 0; a < 72; ++a) {
        const double t0 = 2 * kPi * a / 72, t1 = 2 * kPi * (a + 1) / 72;
        p.Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), width, argb);
    }
}

// Words centred on (cx, cy) with a dark edge, as large as fits the width.
void Words(Picture& p, const std::string& text, double cx, double cy, int pixels, int width, uint32_t argb) {
    while (pixels > 8 && Picture::TextWidth(kSansBoldFont, pixels, text) > width) --pixels;
    // Measured again because the loop may have changed the size. Shrinking stops at 8 pixels, so a
    // very long text stays at that size and overhangs both sides equally.
    const int w = Picture::TextWidth(kSansBoldFont, pixels, text);
    const int x = static_cast<int>(cx - w / 2.0), y = static_cast<int>(cy - pixels * 0.62);
    // Eight copies, each shifted by one pixel, make the dark edge. They must come before the
    // coloured text, which would otherwise be covered.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) p.Text(kSansBoldFont, pixels, text, x + dx, y + dy, kInk);
    p.Text(kSansBoldFont, pixels, text, x, y, argb);
}

// ---- backgrounds and bands ----

void Backdrop(Picture& p) {
    // The opaque base has to come first, as everything after it is only blended on top.
    Gradient(p, 0, p.H(), Rgb{12, 32, 64}, Rgb{6, 14, 30});
    // Soft light from the top left and broad diagonal streaks.
    Glow(p, p.W() * 0.18, -20, p.W() * 0.55, 0x2A6FB0, 110);
    Glow(p, p.W() * 0.9, p.H() * 1.05, p.W() * 0.45, 0x1F8FA8, 70);
    // Faint streaks rising to the right: 24 to 30 pixels wide, a pixel's light in twenty.
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            // The offset falls from 220 at the top row towards 0 at the bottom, so the slant spans
            // 220 pixels whatever the picture's height.
            const double along = x - 60 + (p.H() - y) * 220.0 / p.H();
            // Adding 1300 keeps the value positive for fmod. It is ten whole periods of 130, an
            // even number, so neither the streaks' places nor their alternating widths change.
            const double in = std::fmod(along + 1300, 130.0);
            // Even periods are 24 wide and odd ones 30: along 0 falls in period 10 and gets 24,
            // along 130 falls in period 11 and gets 30.
            if (in < 24 + 6 * (static_cast<int>((along + 1300) / 130) % 2)) p.Blend(x, y, 0xFFFFFFFF, 12);
        }
    // A fine grid of dots, as a screen of the service.
    for (int y = 6; y < p.H(); y += 12)
        for (int x = 6 + (y / 12 % 2) * 6; x < p.W(); x += 12) p.Blend(x, y, 0xFF9FD8FF, 18);
}

void TopBand(Picture& p) {
    // Stops two rows short to leave room for the cyan line. BottomBand has its line at the top
    // instead and starts from the colour this gradient ends with.
    Gradient(p, 0, p.H() - 2, Rgb{24, 66, 118}, Rgb{14, 40, 78}, 235);
    p.Fill(0, p.H() - 2, p.W(), p.H(), kCyan);
    BlendRect(p, 0, 0, p.W(), 2, 0x40FFFFFF);
}

void BottomBand(Picture& p) {
    p.Fill(0, 0, p.W(), 2, kCyan);
    Gradient(p, 2, p.H(), Rgb{14, 40, 78}, Rgb{8, 22, 46}, 235);
}

// ---- buttons, fields, boxes ----

void Button(Picture& p, uint32_t face, bool down) {
    // The frame comes from nesting: each smaller shape leaves a rim of the one before, here one
    // pixel of shadow and two of white or cyan. Changing an inset changes the width of a rim.
    FillRoundRect(p, 0, 0, p.W(), p.H(), 8, kShadow);
    FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 7, down ? kWhite : kCyan);
    // Only the colour bytes of face are used; its alpha byte is ignored.
    const Rgb c{static_cast<int>(face >> 16 & 0xFF), static_cast<int>(face >> 8 & 0xFF), static_cast<int>(face & 0xFF)};
    FillRoundRect(p, 3, 3, p.W() - 3, p.H() - 3, 5, (down ? c.Mix(Rgb{255, 255, 255}, 0.3) : c).Argb());
    BlendRect(p, 8, 4, p.W() - 8, p.H() / 2, down ? 0x30FFFFFF : 0x22FFFFFF);
}

void Field(Picture& p) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 5, 0xFF0A2A50);
    FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 4, kCyan);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 3, 0xFF102C52);
    // A dark strip just under the top rim makes the field look sunken.
    BlendRect(p, 3, 3, p.W() - 3, 5, 0x50000000);
}

void Box(Picture& p, bool ticked) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 4, kCyan);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 3, 0xFF0E2A4E);
    if (!ticked) return;
    // The tick is set in fractions of the box so that it scales, and its strokes share a point to
    // join up. In a 20 by 20 box it runs from (4.4, 10.4) through (8.4, 14.8) to (16, 5.2).
    const double w = p.W(), h = p.H();
    p.Line(w * 0.22, h * 0.52, w * 0.42, h * 0.74, 3, kWhite);
    p.Line(w * 0.42, h * 0.74, w * 0.80, h * 0.26, 3, kWhite);
}

// ---- the loading ring, avatars, panels ----

void Loader(Picture& p) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 16, 0xC00A1830);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 14, 0xE0122848);
    // The ring's radius is fixed, so the picture needs about 71 pixels each way to hold it whole.
    Ring(p, p.W() / 2.0, p.H() / 2.0, 34, 3, 0x60FFFFFF);
}

void Silhouette(Picture& p, uint32_t back, uint32_t figure) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 8, 0xFF0A2A50);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 7, back);
    const double cx = p.W() / 2.0;
    p.Disc(cx, p.H() * 0.38, p.W() * 0.17, figure);
    // The shoulders are drawn row by row and stop two rows early to keep the frame's lower edge.
    for (int y = static_cast<int>(p.H() * 0.6); y < p.H() - 2; ++y) {
        // Half the shoulder width grows from 16% of the picture's width towards 38%. At 100 by 100
        // it is 16 pixels in row 60 and about 36 in row 97.
        const double half = p.W() * (0.16 + 0.22 * (y - p.H() * 0.6) / (p.H() * 0.4));
        p.Fill(static_cast<int>(cx - half), y, static_cast<int>(cx + half), y + 1, figure);
    }
}

// A dark panel for the fonts' white words, with a heading strip of heading pixels.
void Panel(Picture& p, int heading) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 10, kShadow);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 9, kCyan);
    FillRoundRect(p, 3, 3, p.W() - 3, p.H() - 3, 8, 0xFA0E2442);
    // A heading of zero or less gives a plain panel without strip or line.
    if (heading <= 0) return;
    FillRoundRect(p, 3, 3, p.W() - 3, heading, 8, 0xFF1F5A96);
    // Fills the strip's lower rows out to the sides, because the rounded shape above also rounds
    // the bottom corners, which should meet the cyan line squarely.
    p.Fill(3, heading - 6, p.W() - 3, heading, 0xFF1F5A96);
    p.Fill(3, heading, p.W() - 3, heading + 2, kCyan);
}

void GlassPanel(Picture& p) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 10, 0x60000000);
    FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 9, 0x5055D3EC);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 8, 0xB0102A4E);
}

// Ten points, 36 degrees apart, alternate between the full radius and 45% of it. The angle starts
// at minus a quarter turn because y grows downwards, so the first point is at the top.
void Star(Picture& p, bool lit) {
    std::vector<std::pair<double, double>> pts;
    const double cx = p.W() / 2.0, cy = p.H() / 2.0 + 0.5, r = p.W() / 2.0 - 0.5;
    for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.45 : r;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    FillPolygon(p, pts, lit ? 0xFFFFC83A : 0xFF3A5070);
}

void Thumb(Picture& p, bool up) {
    const double cx = p.W() / 2.0, cy = p.H() / 2.0, r = p.W() / 2.0;
    p.Disc(cx, cy, r - 1, kWhite);
    p.Disc(cx, cy, r - 4, up ? 0xFF3FBF6A : 0xFFE0524A);
    // An arrow pointing up for a good vote, down for a bad one.
    const double s = up ? -1 : 1;
    // The sign s moves only the tip; the base stays on the centre line. The shaft lies on the
    // other side and swaps its ends to keep the smaller y first. With r and cy at 20, up has its
    // tip at 9 and shaft from 20 to 30, down has 31 and 10 to 20.
    FillPolygon(p, {{cx, cy + s * r * 0.55}, {cx + r * 0.45, cy}, {cx - r * 0.45, cy}}, kWhite);
    p.Fill(static_cast<int>(cx - r * 0.18), static_cast<int>(up ? cy : cy - r * 0.5), static_cast<int>(cx + r * 0.18),
           static_cast<int>(up ? cy + r * 0.5 : cy), kWhite);
}

// ---- the home screen's buttons and lines, the trophies ----

void Cup(Picture& p, double cx, double top, double w, uint32_t argb) {
    const double h = w * 1.1;
    p.Disc(cx, top + w * 0.3, w * 0.45, argb);
    p.Fill(static_cast<int>(cx - w * 0.45), static_cast<int>(top), static_cast<int>(cx + w * 0.45),
           static_cast<int>(top + w * 0.3), argb);
    Ring(p, cx - w * 0.45, top + w * 0.22, w * 0.16, 2, argb);
    Ring(p, cx + w * 0.45, top + w * 0.22, w * 0.16, 2, argb);
    // The stem starts at 0.7 w, inside the bowl, which reaches down to 0.75 w, so no gap shows
    // between them.
    p.Fill(static_cast<int>(cx - w * 0.08), static_cast<int>(top + w * 0.7), static_cast<int>(cx + w * 0.08),
           static_cast<int>(top + h * 0.85), argb);
    p.Fill(static_cast<int>(cx - w * 0.3), static_cast<int>(top + h * 0.85), static_cast<int>(cx + w * 0.3),
           static_cast<int>(top + h), argb);
}

// The head ends at 0.47 of size and the shoulders begin at 0.52, which leaves a narrow gap between
// them.
void Person(Picture& p, double cx, double top, double size, uint32_t argb) {
    p.Disc(cx, top + size * 0.25, size * 0.22, argb);
    FillPolygon(p,
                {{cx - size * 0.42, top + size},
                 {cx - size * 0.3, top + size * 0.52},
                 {cx + size * 0.3, top + size * 0.52},
                 {cx + size * 0.42, top + size}},
                argb);
}

void Bubble(Picture& p, double cx, double top, double size, uint32_t argb) {
    FillRoundRect(p, static_cast<int>(cx - size * 0.5), static_cast<int>(top), static_cast<int>(cx + size * 0.5),
                  static_cast<int>(top + size * 0.7), size * 0.2, argb);
    // The tail begins slightly above the body's lower edge so that the two join, and its tip
    // reaches the full size.
    FillPolygon(
        p,
        {{cx - size * 0.25, top + size * 0.65}, {cx - size * 0.05, top + size * 0.65}, {cx - size * 0.35, top + size}},
        argb);
}

// A glass tile with a picture of what it opens and the word under it.
void Tile(Picture& p, const std::string& icon, const std::string& word) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 9, kShadow);
    FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 8, 0xFF2A86B8);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 7, 0xFF123A68);
    BlendRect(p, 5, 3, p.W() - 5, p.H() / 2 - 4, 0x20FFFFFF);
    const double cx = p.W() / 2.0;
    // The icons sit at fixed rows near the top and follow only the tile's width, through cx. An
    // icon word that matches none of these tests leaves the tile with its word alone.
    if (icon == "trophies") Cup(p, cx, 6, 20, 0xFFF2C230);
    if (icon == "profile") Person(p, cx, 5, 24, kWhite);
    if (icon == "chat") Bubble(p, cx, 7, 24, kCyan);
    if (icon == "write") {
        p.Line(cx - 9, 26, cx + 8, 9, 5, 0xFFF2C230);
        FillPolygon(p, {{cx - 12, 29}, {cx - 11, 23}, {cx - 6, 28}}, kWhite);
    }
    if (icon == "delete") {
        p.Fill(static_cast<int>(cx - 8), 11, static_cast<int>(cx + 8), 29, 0xFFE0524A);
        p.Fill(static_cast<int>(cx - 11), 8, static_cast<int>(cx + 11), 11, 0xFFE0524A);
        // Three slots, cut by drawing in the tile's own face colour. They must follow the red body
        // and change with the face.
        for (int k = -4; k <= 4; k += 4) p.Line(cx + k, 14, cx + k, 26, 1.5, 0xFF123A68);
    }
    if (icon == "sent") {
        Envelope(p, cx - 12, 10, 20, 14, kWhite, 0xFF123A68);
        FillPolygon(p, {{cx + 13, 22}, {cx + 5, 16}, {cx + 5, 28}}, kCyan);
    }
    if (icon == "reply") {
        FillPolygon(p, {{cx - 12, 17}, {cx - 3, 9}, {cx - 3, 25}}, kCyan);
        p.Line(cx - 4, 17, cx + 6, 17, 4, kCyan);
        p.Line(cx + 6, 17, cx + 10, 28, 4, kCyan);
    }
    if (icon == "addfriend") {
        Person(p, cx - 4, 6, 22, kWhite);
        p.Line(cx + 9, 10, cx + 9, 22, 3, 0xFF3FBF6A);
        p.Line(cx + 3, 16, cx + 15, 16, 3, 0xFF3FBF6A);
    }
    // Starting from 10 pixels, Words can shrink the text by two at most before reaching its floor
    // of 8.
    Words(p, word, cx, p.H() - 9, 10, p.W() - 4, kWhite);
}

// A line of the home screen's right panel: an icon at its left, the count is written by the game.
void CountRow(Picture& p, const std::string& icon, int press, bool lit) {
    // Lit wins over press. Otherwise press counts in sixths from the resting face to the cyan of
    // kCyan: 3 is halfway and 6 is full cyan.
    const uint32_t face = lit         ? 0xFFB86A1A
                          : press > 0 ? Rgb{18, 58, 104}.Mix(Rgb{85, 211, 236}, press / 6.0).Argb()
                                      : 0xFF123A68;
    FillRoundRect(p, 0, 0, p.W(), p.H(), 8, kShadow);
    FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 7, lit ? 0xFFFFC060 : 0xFF2A86B8);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 6, face);
    // Only "friends" has its own picture; all other words get the envelope. The paler figure is
    // drawn first so that the white one stands in front.
    if (icon == "friends") {
        Person(p, 22, 9, 20, 0xFF9FD8FF);
        Person(p, 34, 7, 22, kWhite);
    } else {
        Envelope(p, 14, 11, 30, 18, kWhite, 0xFF123A68);
    }
}

// ---- flags ----

bool Flag(Picture& p, const std::vector<std::string>& spec) {
    // The first entry names the pattern and the rest are its colours or counts, whose meaning
    // depends on the pattern. An empty list paints nothing.
    if (spec.empty()) return false;
    const std::string& kind = spec[0];
    const int w = p.W(), h = p.H();
    // A colour missing from the list becomes black instead of being read past the end.
    auto colour = [&](size_t i) { return Hex(i < spec.size() ? spec[i] : "000000").Argb(); };
    // Neighbouring stripes compute their shared edge the same way, so rounding leaves no gaps: 32
    // rows in three stripes split at 10 and 21.
    auto hStripes = [&](size_t first, size_t count, int x0) {
        for (size_t i = 0; i < count; ++i)
            p.Fill(x0, static_cast<int>(h * i / count), w, static_cast<int>(h * (i + 1) / count), colour(first + i));
    };
    if (kind == "h") {
        hStripes(1, spec.size() - 1, 0);
    } else if (kind == "v") {
        const size_t n = spec.size() - 1;
        for (size_t i = 0; i < n; ++i)
            p.Fill(static_cast<int>(w * i / n), 0, static_cast<int>(w * (i + 1) / n), h, colour(1 + i));
    } else if (kind == "nordic") {
        p.Fill(0, 0, w, h, colour(1));
        // The upright bar sits left of the middle. At 56 by 40 it covers columns 20 to 29, and the
        // level bar rows 15 to 24.
        const int t = h / 4, x = w * 5 / 14;
        p.Fill(x, 0, x + t, h, colour(2));
        p.Fill(0, (h - t) / 2, w, (h + t) / 2, colour(2));
        // A third colour adds a narrower cross inside the first; without it the cross is plain.
        if (spec.size() > 3) {
            p.Fill(x + t / 4, 0, x + t - t / 4, h, colour(3));
            p.Fill(0, (h - t / 2) / 2, w, (h + t / 2) / 2, colour(3));
        }
    } else if (kind == "cross") {
        p.Fill(0, 0, w, h, colour(1));
        // Both arms take their length from the height, so the cross stays square on a wide flag.
        const int t = h / 5, l = h * 3 / 5;
        p.Fill((w - t) / 2, (h - l) / 2, (w + t) / 2, (h + l) / 2, colour(2));
        p.Fill((w - l) / 2, (h - t) / 2, (w + l) / 2, (h + t) / 2, colour(2));
    } else if (kind == "disc") {
        p.Fill(0, 0, w, h, colour(1));
        p.Disc(w / 2.0, h / 2.0, h * 0.3, colour(2));
    } else if (kind == "hdisc" || kind == "vdisc") {
        const size_t n = spec.size() - 2;
        if (kind == "hdisc") {
            hStripes(1, n, 0);
        } else {
            for (size_t i = 0; i < n; ++i)
                p.Fill(static_cast<int>(w * i / n), 0, static_cast<int>(w * (i + 1) / n), h, colour(1 + i));
        }
        // The last colour belongs to the disc, and those before it to the stripes.
        p.Disc(w / 2.0, h / 2.0, h * 0.16, colour(spec.size() - 1));
    } else if (kind == "stripes") {
        const int n = std::atoi(spec.size() > 1 ? spec[1].c_str() : "0");
        // Refuses a count that is missing, not a number or below one, since n divides the height
        // below.
        if (n <= 0) return false;
        for (int i = 0; i < n; ++i) p.Fill(0, h * i / n, w, h * (i + 1) / n, colour(i % 2 ? 3 : 2));
        // The corner field covers half of the stripes, rounded up, so it ends on a stripe's edge:
        // 7 of 13, or 14 rows of 26.
        p.Fill(0, 0, w * 2 / 5, h * ((n + 1) / 2) / n, colour(4));
    } else if (kind == "hcanton") {
        hStripes(1, 2, 0);
        p.Fill(0, 0, w / 3, h / 2, colour(3));
    } else if (kind == "htri") {
        hStripes(2, spec.size() - 2, 0);
        // Colour 1 is the triangle and the stripes start at 2. It is drawn last, over their left
        // ends.
        FillPolygon(p, {{0, 0}, {w * 0.45, h / 2.0}, {0, static_cast<double>(h)}}, colour(1));
    } else if (kind == "hoist") {
        p.Fill(0, 0, w / 4, h, colour(1));
        // The stripes start where the upright band ends, so they divide only the remaining width.
        hStripes(2, spec.size() - 2, w / 4);
    } else if (kind == "diamond") {
        p.Fill(0, 0, w, h, colour(1));
        FillPolygon(p, {{w / 2.0, 3}, {w - 4.0, h / 2.0}, {w / 2.0, h - 3.0}, {4, h / 2.0}}, colour(2));
        p.Disc(w / 2.0, h / 2.0, h * 0.22, colour(3));
    } else if (kind == "quarter") {
        p.Fill(0, 0, w / 2, h / 2, colour(1));
        p.Fill(w / 2, 0, w, h / 2, colour(2));
        p.Fill(0, h / 2, w / 2, h, colour(3));
        p.Fill(w / 2, h / 2, w, h, colour(4));
        // A fifth colour is optional and draws a four pixel cross over the seams.
        if (spec.size() > 5) {
            p.Fill(w / 2 - 2, 0, w / 2 + 2, h, colour(5));
            p.Fill(0, h / 2 - 2, w, h / 2 + 2, colour(5));
        }
    } else if (kind == "saltire") {
        p.Fill(0, 0, w, h, colour(1));
        // The left and right triangles are black whatever the list says; colour 1 remains at the
        // top and bottom. The diagonals come afterwards and cover the seams.
        FillPolygon(p, {{0, 0}, {w / 2.0, h / 2.0}, {0, static_cast<double>(h)}}, 0xFF000000);
        FillPolygon(p,
                    {{static_cast<double>(w), 0}, {w / 2.0, h / 2.0}, {static_cast<double>(w), static_cast<double>(h)}},
                    0xFF000000);
        p.Line(0, 0, w, h, 5, colour(2));
        p.Line(0, h, w, 0, 5, colour(2));
    } else if (kind == "border") {
        // Here colour 2 is the rim and colour 1 the field, which is laid over it two pixels in.
        p.Fill(0, 0, w, h, colour(2));
        p.Fill(2, 2, w - 2, h - 2, colour(1));
    } else if (kind == "uk" || kind == "ukcanton") {
        const bool canton = kind == "ukcanton";
        // Drawn on a picture of its own so that the same proportions serve the whole flag and the
        // upper left quarter, with the diagonals kept inside it. The quarter has fixed colours,
        // since colour 1 is then the field around it.
        Picture u(canton ? w / 2 : w, canton ? h / 2 : h, 0);
        const uint32_t blue = canton ? 0xFF012169 : colour(1), white = canton ? kWhite : colour(2),
                       red = canton ? 0xFFC8102E : colour(3);
        const int uw = u.W(), uh = u.H();
        u.Fill(0, 0, uw, uh, blue);
        // The order matters: white under red, and both diagonals under the upright cross.
        u.Line(0, 0, uw, uh, uh / 5.0, white);
        u.Line(0, uh, uw, 0, uh / 5.0, white);
        u.Line(0, 0, uw, uh, uh / 14.0, red);
        u.Line(0, uh, uw, 0, uh / 14.0, red);
        u.Fill(uw * 2 / 5, 0, uw * 3 / 5, uh, white);
        u.Fill(0, uh * 2 / 6, uw, uh * 4 / 6, white);
        u.Fill(uw * 9 / 20, 0, uw * 11 / 20, uh, red);
        u.Fill(0, uh * 5 / 12, uw, uh * 7 / 12, red);
        if (canton) p.Fill(0, 0, w, h, colour(1));
        p.Paste(u, 0, 0);
    } else {
        // Unknown patterns leave before the edge is drawn, so the picture is untouched.
        return false;
    }
    // A thin dark edge so that white flags stand out.
    for (int x = 0; x < w; ++x) {
        p.Blend(x, 0, 0xFF000000, 70);
        p.Blend(x, h - 1, 0xFF000000, 70);
    }
    // Skips the first and last rows, already done above, so that the corners aren't darkened
    // twice.
    for (int y = 1; y < h - 1; ++y) {
        p.Blend(0, y, 0xFF000000, 70);
        p.Blend(w - 1, y, 0xFF000000, 70);
    }
    return true;
}

// The chat's eight colours, dark enough for the white words.
uint32_t ChatColour(const std::vector<std::string>& a) {
    static const uint32_t kColours[8] = {0xFF1F5A96, 0xFF1E7A44, 0xFF9A2E3A, 0xFFB0601A,
                                         0xFF6A3A9A, 0xFF137A7A, 0xFFA0366E, 0xFF4A5668};
    const int k = a.empty() ? 0 : std::atoi(a[0].c_str());
    // Text that isn't a number reads as 0, and numbers outside 0 to 7 also fall back to the first
    // colour: "3" gives the fourth entry, "9" the first.
    return kColours[k >= 0 && k < 8 ? k : 0];
}

}  // namespace kvcontent::service
