/*
 * Draws the pieces of the menu pictures straight onto the Picture it is handed, back to front: a
 * later shape covers an earlier one, so the order of calls within a function is part of the
 * result. Small shapes (glow, ring, triangle, ball, words) take a centre and a size in pixels, and
 * the larger ones (buttons, badges, trophies, the stadium) are put together from them and from
 * filled polygons and round rectangles, laid out from the picture's own width and height. Nothing
 * is kept between calls, and the crowd's pattern is computed from coordinates, so the same
 * arguments paint the same picture.
 */
#include "MenuShapes.h"
#include <algorithm>
#include <cmath>
#include "HudPainters.h"

namespace kvcontent::menu {

namespace {

// A vertical gradient from top colour to bottom colour over [y0, y1).
void Gradient(Picture& p, int y0, int y1, const Rgb& top, const Rgb& bottom) {
    for (int y = y0; y < y1; ++y) {
        // Dividing by the row count less one makes the last row exactly the bottom colour: four
        // rows take 0, 1/3, 2/3 and 1. A single row would divide by zero, so it takes the top
        // colour.
        const Rgb c = top.Mix(bottom, y1 > y0 + 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0);
        p.Fill(0, y, p.W(), y + 1, c.Argb());
    }
}

}  // namespace

// Scans the square round the circle and fades with the square of the distance: alpha 90 gives 22
// halfway out and nothing at r. No clipping is done here; a floodlight at row 16 with radius 70
// starts at row -54, so Blend is handed points outside the picture.
void Glow(Picture& p, double cx, double cy, double r, const Rgb& c, int alpha) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            // Measured from the pixel's middle, hence the 0.5, and in units of r, so 1 is the rim.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d < 1) p.Blend(x, y, c.Argb(), static_cast<int>(alpha * (1 - d) * (1 - d)));
        }
}

// The circle is 72 straight pieces of 5 degrees. At radius 25 a piece strays about 0.02 pixel from
// the true curve, so the corners don't show at the menus' sizes.
void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb) {
    for (int a = 0; a < 72; ++a) {
        const double t0 = 2 * kPi * a / 72, t1 = 2 * kPi * (a + 1) / 72;
        p.Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), width, argb);
    }
}

// (dx, dy) is the way the tip points and should have length 1, as it also scales the shape. With s
// 10 pointing right, the tip is 10 ahead of the centre, and the base lies 6 behind it and reaches
// 8 to each side.
void Triangle(Picture& p, double cx, double cy, double s, double dx, double dy, uint32_t argb) {
    const double nx = -dy, ny = dx;
    FillPolygon(p,
                {{cx + dx * s, cy + dy * s},
                 {cx - dx * s * 0.6 + nx * s * 0.8, cy - dy * s * 0.6 + ny * s * 0.8},
                 {cx - dx * s * 0.6 - nx * s * 0.8, cy - dy * s * 0.6 - ny * s * 0.8}},
                argb);
}

// A football: white with dark patches.
void Ball(Picture& p, double cx, double cy, double r) {
    // The shadow goes first, a little right and down, so that the white disc leaves just its rim
    // in sight.
    p.Disc(cx + r * 0.08, cy + r * 0.1, r, 0x60000000);
    p.Disc(cx, cy, r, 0xFFF4F4F4);
    p.Disc(cx, cy, r * 0.33, 0xFF202020);
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 5;
        // 0.78 + 0.22 makes 1, so the outer patches touch the ball's rim without passing it.
        p.Disc(cx + r * 0.78 * std::cos(a), cy + r * 0.78 * std::sin(a), r * 0.22, 0xFF202020);
        // The seam runs from 0.3 to 0.62 of r, with both ends inside patches (the middle one
        // reaches 0.33, the outer ones begin at 0.56), so no gap is left. The floor of 1 keeps it
        // visible on small balls: radius 6 would give 0.36.
        p.Line(cx + r * 0.3 * std::cos(a), cy + r * 0.3 * std::sin(a), cx + r * 0.62 * std::cos(a),
               cy + r * 0.62 * std::sin(a), std::max(1.0, r * 0.06), 0xFF505050);
    }
    Ring(p, cx, cy, r - 0.5, 1.2, 0xFF707070);
}

// Bold words centred on (cx, cy) with a dark edge.
void Words(Picture& p, int pixels, const std::string& text, double cx, double cy, uint32_t argb, bool edge,
           const char* font) {
    const int w = Picture::TextWidth(font, pixels, text);
    const int x = static_cast<int>(cx - w / 2.0), y = static_cast<int>(cy - pixels * 0.62);
    // Fifteen dark copies, shifted from -1 to 2 each way, make an edge that is heavier to the
    // right and below. They must all come before the coloured text, and they make the words about
    // 3 pixels wider than TextWidth tells.
    if (edge)
        for (int dy = -1; dy <= 2; ++dy)
            for (int dx = -1; dx <= 2; ++dx)
                if (dx || dy) p.Text(font, pixels, text, x + dx, y + dy, kInk);
    p.Text(font, pixels, text, x, y, argb);
}

// The largest size up to pixels at which text fits in width.
int FitPixels(const char* font, int pixels, const std::string& text, int width) {
    while (pixels > 8 && Picture::TextWidth(font, pixels, text) > width) --pixels;
    // The search stops at 8 even if the text is still too wide, and a starting size of 8 or less
    // comes back unchanged.
    return pixels;
}

// ---- backgrounds ----

// The night stadium: sky, stands with their lights, the pitch in perspective.
void Stadium(Picture& p, double brightness) {
    // Sky, stands and pitch meet at these two rows, so no row stays unpainted: a height of 320
    // gives 144 and 176. Brightness dims those three; the crowd, floodlights and white lines keep
    // fixed colours.
    const int w = p.W(), h = p.H(), horizon = h * 9 / 20, pitchTop = h * 11 / 20;
    Gradient(p, 0, horizon, Rgb{6, 14, 34}.Scaled(brightness), Rgb{20, 52, 86}.Scaled(brightness));
    // Stands: dark tiers with dots of the crowd.
    for (int y = horizon; y < pitchTop; ++y) {
        const Rgb c = Rgb{26, 30, 46}.Mix(Rgb{44, 40, 58}, static_cast<double>(y - horizon) / (pitchTop - horizon));
        p.Fill(0, y, w, y + 1, c.Scaled(brightness).Argb());
    }
    // Rows are 4 apart, so y / 4 changes parity from row to row and shifts every other row by 3,
    // half the spacing of the dots.
    for (int y = horizon + 3; y < pitchTop - 2; y += 4)
        for (int x = (y / 4 % 2) * 3; x < w; x += 6) {
            // A fixed mix of the coordinates stands in for chance, so each build gives the same
            // crowd. In row 147, x 0 gives 0 (red) and x 6 gives 4 (grey-blue).
            const unsigned v = static_cast<unsigned>(x * 73 + y * 151) % 7;
            p.Set(x, y,
                  (v < 2   ? Rgb{200, 60, 50}
                   : v < 4 ? Rgb{230, 200, 120}
                           : Rgb{120, 130, 160})
                      .Scaled(0.7)
                      .Argb());
        }
    // Floodlights.
    for (double fx : {w * 0.12, w * 0.88}) {
        p.Line(fx, horizon - 6, fx, 20, 3, 0xFF3A4458);
        p.Fill(static_cast<int>(fx) - 14, 10, static_cast<int>(fx) + 14, 22, 0xFFE8EEF8);
        // Comes after the pole and lamp so that the light lies over them.
        Glow(p, fx, 16, 70, Rgb{200, 220, 255}, 90);
    }
    // The pitch: stripes narrowing to the far end, the halfway line and circle.
    for (int y = pitchTop; y < h; ++y) {
        const double t = static_cast<double>(y - pitchTop) / (h - pitchTop);
        // t stays below 1, so the stripes number 0 to 7. The power 0.7 makes them widen towards
        // the viewer: the first takes about 5% of the pitch's height, the last about 17%.
        const int stripe = static_cast<int>(std::pow(t, 0.7) * 8);
        const Rgb c = (stripe % 2 ? Rgb{36, 112, 52} : Rgb{46, 130, 62}).Scaled(brightness * (0.65 + 0.35 * t));
        p.Fill(0, y, w, y + 1, c.Argb());
    }
    const double cy = pitchTop + (h - pitchTop) * 0.55;
    p.Line(0, pitchTop + 1, w, pitchTop + 1, 1.5, 0x90F0F0F0);
    p.Line(w / 2.0, pitchTop, w / 2.0, h, 1.5, 0x80F0F0F0);
    // An ellipse of 70 by 22 gives the circle its perspective; Ring can't be used, as it has one
    // radius for both directions.
    for (int a = 0; a < 72; ++a) {
        const double t0 = 2 * kPi * a / 72, t1 = 2 * kPi * (a + 1) / 72;
        p.Line(w / 2.0 + 70 * std::cos(t0), cy + 22 * std::sin(t0), w / 2.0 + 70 * std::cos(t1), cy + 22 * std::sin(t1),
               1.5, 0x80F0F0F0);
    }
}

// ---- panels and buttons ----

// A cream panel with a soft edge; with a heading strip of dark green at its top (heading pixels high).
void CreamPanel(Picture& p, int heading) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 9, 0x70000000);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 8, kCreamEdge);
    FillRoundRect(p, 4, 4, p.W() - 4, p.H() - 4, 6, kCream);
    if (heading > 0) {
        // heading counts from the picture's top, not from the panel's: 30 paints green on rows 4
        // to 29 and gold on 30 and 31.
        FillRoundRect(p, 4, 4, p.W() - 4, heading, 6, kGreen);
        // Fills the strip's lower corners, which the round rectangle left open, so that it meets
        // the gold line squarely.
        p.Fill(4, heading - 4, p.W() - 4, heading, kGreen);
        p.Fill(4, heading, p.W() - 4, heading + 2, kGold);
    }
}

// An icon word not listed below, or an empty one, gives the plain button without any message.
void DarkButton(Picture& p, bool down, const std::string& icon) {
    const uint32_t edge = down ? kGold : kOrange;
    FillRoundRect(p, 0, 0, p.W(), p.H(), 8, 0x80000000);
    FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 7, edge);
    FillRoundRect(p, 3, 3, p.W() - 3, p.H() - 3, 5, down ? kButtonDown : kButton);
    BlendRect(p, 8, 4, p.W() - 8, 6, 0x50FFFFFF);
    const double cx = p.W() / 2.0, cy = p.H() / 2.0;
    // The side arrows sit near the ends, 8 below the middle, and share the edge's colour, so they
    // turn gold with it when pressed.
    if (icon == "left") Triangle(p, 12, cy + 8, 5, -1, 0, edge);
    if (icon == "right") Triangle(p, p.W() - 12, cy + 8, 5, 1, 0, edge);
    if (icon == "more")
        for (int k = -1; k <= 1; ++k) p.Disc(cx + 9 * k, cy, 3, kWhite);
    if (icon == "play") Triangle(p, cx + 3, cy, 9, 1, 0, kWhite);
    if (icon == "save") {
        // The stem ends at cy + 4, just past the arrowhead's base at cy + 3.8, which joins the
        // two.
        p.Line(cx, cy - 10, cx, cy + 4, 4, kWhite);
        Triangle(p, cx, cy + 8, 7, 0, 1, kWhite);
        p.Line(cx - 11, cy + 11, cx + 11, cy + 11, 3, kWhite);
    }
    if (icon == "delete") {
        p.Line(cx - 8, cy - 8, cx + 8, cy + 8, 4, kWhite);
        p.Line(cx - 8, cy + 8, cx + 8, cy - 8, 4, kWhite);
    }
    if (icon == "gear") {
        Ring(p, cx, cy, 7, 4, kWhite);
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            // The teeth start at 8, within the ring's stroke, so they are attached to it.
            p.Line(cx + 8 * std::cos(a), cy + 8 * std::sin(a), cx + 12 * std::cos(a), cy + 12 * std::sin(a), 3.5,
                   kWhite);
        }
    }
}

// The title's buttons: a parallelogram leaning right.
void SlantButton(Picture& p, bool down) {
    // s is the lean: the top edge starts 14 pixels further right than the bottom one.
    const double w = p.W(), h = p.H(), s = 14;
    FillPolygon(p, {{s, 0}, {w, 0}, {w - s, h}, {0, h}}, 0x90000000);
    // A light face for the dark brown words the menus write on it; gold while pressed.
    FillPolygon(p, {{s + 1, 1}, {w - 1, 1}, {w - s - 1, h - 1}, {1, h - 1}}, kOrange);
    FillPolygon(p, {{s + 3, 3}, {w - 4, 3}, {w - s - 3, h - 3}, {4, h - 3}}, down ? kGold : kCream);
    FillPolygon(p, {{s + 3, 3}, {w - 4, 3}, {w - 5, 6}, {s + 2, 6}}, 0x60FFFFFF);
}

// A button with round ends; big ones are the lit state, 10 wider and 16 taller.
void RoundButton(Picture& p, bool lit) {
    // Half the height as radius makes the ends half circles, and r - 2 on the face inset by 2
    // keeps both curves concentric. The lit state's larger size must come with p; here lit picks
    // just the colours.
    const int r = p.H() / 2;
    FillRoundRect(p, 0, 0, p.W(), p.H(), r, lit ? kGold : 0xFF8A5A10);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, r - 2, lit ? 0xFF2A5C8E : kButton);
    BlendRect(p, r, 3, p.W() - r, 5, 0x50FFFFFF);
}

void Cursor(Picture& p, bool locked) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 6, locked ? 0xA0808080 : 0xC0FD8403);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 5, locked ? 0x50C0C0C0 : 0x60FFE0A0);
}

void Star(Picture& p, bool full) {
    // The radius comes from the width alone, so p should be about as high as it is wide.
    const double cx = p.W() / 2.0, cy = p.H() / 2.0, r = p.W() / 2.0 - 0.5;
    std::vector<Pt> pts;
    for (int k = 0; k < 10; ++k) {
        // Ten points, 36 degrees apart from the top, alternate between the tips and the inner
        // corners at 0.45 of r.
        const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.45 : r;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    FillPolygon(p, pts, full ? kGold : 0xFF6A6A6A);
}

// dir is 1 for right and -1 for left; it goes in as the triangle's direction, so 0 would shrink
// the arrow to a point. The dark copy, 15% larger, must come first to show as an edge.
void Arrow(Picture& p, int dir) {
    const double cx = p.W() / 2.0, cy = p.H() / 2.0, s = std::min(p.W(), p.H()) * 0.42;
    Triangle(p, cx, cy, s * 1.15, dir, 0, kInk);
    Triangle(p, cx, cy, s, dir, 0, kOrange);
}

// Icons of the stadium menu's time of day and weather, on a round plate.
void Icon(Picture& p, const std::string& what) {
    const double cx = p.W() / 2.0, cy = p.H() / 2.0, r = std::min(p.W(), p.H()) / 2.0 - 2;
    p.Disc(cx, cy, r + 1, 0xD0102030);
    if (what == "random") {
        Words(p, static_cast<int>(r * 1.5), "?", cx, cy, kGold, false);
    } else if (what == "day" || what == "clear") {
        p.Disc(cx, cy, r * 0.45, kGold);
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            p.Line(cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a), cx + r * 0.85 * std::cos(a),
                   cy + r * 0.85 * std::sin(a), 2, kGold);
        }
        // "clear" is the sun of "day" with a cloud laid over its lower right.
        if (what == "clear") {
            p.Disc(cx + r * 0.3, cy + r * 0.35, r * 0.28, 0xFFE8ECF2);
            p.Disc(cx + r * 0.6, cy + r * 0.4, r * 0.22, 0xFFE8ECF2);
        }
    } else if (what == "night") {
        p.Disc(cx, cy, r * 0.6, 0xFFF0E8C0);
        // The crescent is made by covering part of the moon with a disc in the plate's colour;
        // change both colours together.
        p.Disc(cx + r * 0.3, cy - r * 0.2, r * 0.5, 0xFF102030);
        p.Disc(cx - r * 0.5, cy - r * 0.5, 1.2, kWhite);
    } else if (what == "rain" || what == "snow") {
        p.Disc(cx - r * 0.3, cy - r * 0.15, r * 0.35, 0xFFC8CED8);
        p.Disc(cx + r * 0.1, cy - r * 0.3, r * 0.42, 0xFFD8DEE6);
        p.Disc(cx + r * 0.45, cy - r * 0.1, r * 0.3, 0xFFC8CED8);
        for (int k = -1; k <= 1; ++k) {
            const double x = cx + k * r * 0.4, y = cy + r * 0.45;
            if (what == "rain")
                p.Line(x + 2, y - 4, x - 2, y + 4, 2, 0xFF60A8F0);
            else
                p.Disc(x, y, 2.2, kWhite);
        }
    } else {
        // An unknown word leaves the bare plate and reports nothing.
        return;
    }
}

// The phone held sideways with the controls of a match: the stick and A and B (touch control), or the
// keys of the keypad layout.
void ControlsMap(Picture& p, bool touch) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 14, 0xFF202830);
    FillRoundRect(p, 8, 8, p.W() - 8, p.H() - 8, 6, 0xFF2E7D3A);
    p.Line(p.W() / 2.0, 8, p.W() / 2.0, p.H() - 8, 1.5, 0x90F0F0F0);
    Ring(p, p.W() / 2.0, p.H() / 2.0, 18, 1.5, 0x90F0F0F0);
    if (touch) {
        p.Disc(40, p.H() - 40, 26, 0x60101830);
        Ring(p, 40, p.H() - 40, 25, 2.5, 0xB0FFFFFF);
        p.Disc(40, p.H() - 40, 11, 0xD0E8ECF4);
        p.Disc(p.W() - 64, p.H() - 30, 14, 0xD028964A);
        p.Disc(p.W() - 30, p.H() - 30, 14, 0xD0C83C32);
        Words(p, 14, "A", p.W() - 64, p.H() - 30, kWhite, false);
        Words(p, 14, "B", p.W() - 30, p.H() - 30, kWhite, false);
    } else {
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 2;
            // The same cosine and sine place each arrow 18 from the middle of the pad and point it
            // outwards.
            Triangle(p, 42 + 18 * std::cos(a), p.H() - 42 + 18 * std::sin(a), 8, std::cos(a), std::sin(a), kWhite);
        }
        for (int k = 0; k < 3; ++k)
            FillRoundRect(p, p.W() - 90 + 28 * k, p.H() - 44, p.W() - 68 + 28 * k, p.H() - 22, 4, 0xD0E8ECF4);
    }
    Ball(p, p.W() * 0.58, p.H() * 0.42, 6);
}

// A medal on its ribbon: the ribbon's colours and the metal by the achievement's group, its number on it.
void Medal(Picture& p, int n) {
    // n counts from 0 and must not be negative, since it picks from the tables by remainder. For n
    // 13 the ribbons are entries 1 and 2, the metal is entry 1 and the number reads 14. From n 36
    // on the colours repeat and the number alone tells medals apart.
    static const uint32_t kRibbon[6] = {0xFF1E5AC8, 0xFFC83C28, 0xFF28A050, 0xFF8E2A8E, 0xFF208E8E, 0xFFE0A020};
    static const uint32_t kMetal[3] = {0xFFCD7F32, 0xFFD0D8E0, kGold};
    const double w = p.W(), h = p.H(), cx = w / 2, cy = h * 0.62, r = std::min(w, h * 0.7) * 0.36;
    FillPolygon(p, {{cx - w * 0.30, 0}, {cx - w * 0.08, 0}, {cx + w * 0.08, cy}, {cx - w * 0.12, cy}}, kRibbon[n % 6]);
    FillPolygon(p, {{cx + w * 0.08, 0}, {cx + w * 0.30, 0}, {cx + w * 0.12, cy}, {cx - w * 0.08, cy}},
                kRibbon[(n / 6) % 6]);
    // Painted after the ribbons to hide where they end at the medal's middle.
    p.Disc(cx, cy, r + 2, kInk);
    p.Disc(cx, cy, r, kMetal[n % 3]);
    Ring(p, cx, cy, r * 0.78, 2, 0x60000000);
    const std::string number = std::to_string(n + 1);
    const int size = static_cast<int>(r * 0.9), tw = Picture::TextWidth(kSansBoldFont, size, number.c_str());
    p.Text(kSansBoldFont, size, number.c_str(), static_cast<int>(cx - tw / 2.0), static_cast<int>(cy - size * 0.62),
           kInk);
}

// A trophy of a competition: the cup's body and handles in the competition's metal, its band in the
// competition's colour, on a soft glow.
void Trophy(Picture& p, int kind) {
    static const uint32_t kBand[8] = {0xFF1E5AC8, 0xFF2A2A8E, 0xFFC83C28, 0xFF28A050,
                                      0xFFE0A020, 0xFF8E2A8E, 0xFF208E8E, 0xFF5C5C5C};
    // Kinds 6 to 15 are silver, the others gold.
    const bool silver = kind >= 6 && kind <= 15;
    const uint32_t metal = silver ? 0xFFD0D8E0 : kGold, shade = silver ? 0xFF8890A0 : 0xFFB08020;
    const double w = p.W(), h = p.H(), cx = w / 2;
    Glow(p, cx, h * 0.45, std::min(w, h) * 0.5, silver ? Rgb{200, 220, 255} : Rgb{255, 210, 120}, 90);
    FillPolygon(p,
                {{cx - w * 0.30, h * 0.12},
                 {cx + w * 0.30, h * 0.12},
                 {cx + w * 0.20, h * 0.50},
                 {cx + w * 0.06, h * 0.60},
                 {cx - w * 0.06, h * 0.60},
                 {cx - w * 0.20, h * 0.50}},
                metal);
    Ring(p, cx - w * 0.30, h * 0.30, w * 0.10, 3, shade);
    Ring(p, cx + w * 0.30, h * 0.30, w * 0.10, 3, shade);
    p.Fill(static_cast<int>(cx - w * 0.05), static_cast<int>(h * 0.60), static_cast<int>(cx + w * 0.05),
           static_cast<int>(h * 0.74), shade);
    FillRoundRect(p, static_cast<int>(cx - w * 0.26), static_cast<int>(h * 0.74), static_cast<int>(cx + w * 0.26),
                  static_cast<int>(h * 0.92), 3, kInk);
    p.Fill(static_cast<int>(cx - w * 0.22), static_cast<int>(h * 0.79), static_cast<int>(cx + w * 0.22),
           static_cast<int>(h * 0.86), kBand[kind % 8]);
    // The competitions of one family differ by the count of stars on the cup.
    const int stars = 1 + kind / 8;
    for (int k = 0; k < stars; ++k) {
        // Centres the row: two stars stand at -0.06 and +0.06 of the width. The step of 0.12
        // exceeds a star's 0.10, so they don't touch.
        const double sx = cx + (k - (stars - 1) / 2.0) * w * 0.12, sy = h * 0.32, r = w * 0.05;
        std::vector<Pt> star;
        for (int j = 0; j < 10; ++j) {
            const double a = -kPi / 2 + j * kPi / 5, rr = j % 2 ? r * 0.45 : r;
            star.push_back({sx + rr * std::cos(a), sy + rr * std::sin(a)});
        }
        FillPolygon(p, star, kBand[kind % 8]);
    }
}

// An area's badge: a shield in the area's colours with a ball; national areas (0 to 4) round, clubs'
// pointed.
void AreaBadge(Picture& p, int area) {
    static const uint32_t kField[14] = {0xFF1E4FA8, 0xFFC83030, 0xFF2A8E3C, 0xFFE0A020, 0xFF6A3CA8,
                                        0xFFB01E1E, 0xFFD8B020, 0xFF1E2A8E, 0xFF1E7A3C, 0xFF1E5AC8,
                                        0xFF8E1E5A, 0xFFE06A1E, 0xFF2A9E9E, 0xFF5C5C70};
    const double w = p.W(), h = p.H();
    // Areas from 14 on reuse the colours from the start; a negative area would index outside the
    // table.
    const uint32_t field = kField[area % 14];
    if (area < 5) {
        FillRoundRect(p, 0, 0, p.W(), p.H(), h / 2.0 - 1, kGold);
        FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, h / 2.0 - 3, field);
    } else {
        FillPolygon(p, {{0, 0}, {w, 0}, {w, h * 0.6}, {w / 2, h}, {0, h * 0.6}}, kGold);
        FillPolygon(p, {{2, 2}, {w - 2, 2}, {w - 2, h * 0.6 - 1}, {w / 2, h - 3}, {2, h * 0.6 - 1}}, field);
        p.Fill(2, static_cast<int>(h * 0.30), p.W() - 2, static_cast<int>(h * 0.38), 0xC0FFFFFF);
    }
    // Comes last, over the pointed shield's white band, and a little above the middle because that
    // shield narrows below.
    Ball(p, w / 2, h * 0.45, std::min(w, h) * 0.25);
}

}  // namespace kvcontent::menu
