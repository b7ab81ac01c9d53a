// The menus' pictures, drawn from shapes in one scheme: a night stadium behind everything, cream panels
// with dark green words, dark buttons with orange words, orange and gold for what is lit.
#include "MenuPainters.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <utility>
#include "HudPainters.h"
#include "LineUpPainters.h"

namespace kvcontent {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Colours are 0xAARRGGBB, so the top byte is the opacity. kButton and kButtonDown, at 0xF0 of
// 0xFF, are slightly see-through, while the others are solid. Callers that need a faint version
// write the value out with its own top byte, as 0x90F2C230 does for kGold.
const uint32_t kCream = 0xFFF6EED8, kCreamEdge = 0xFFC9B483, kGreen = 0xFF1E5A2A, kOrange = 0xFFFD8403,
               kGold = 0xFFF2C230, kInk = 0xFF101A28, kButton = 0xF0142C4C, kButtonDown = 0xF02A5C8E,
               kWhite = 0xFFFFFFFF;

using Pt = std::pair<double, double>;

// A vertical gradient from top colour to bottom colour over [y0, y1).
void Gradient(Picture& p, int y0, int y1, const Rgb& top, const Rgb& bottom) {
    // The divisor is the row count less one, so that the last row gets exactly the bottom colour:
    // five rows mix at 0, 0.25, 0.5, 0.75 and 1. A range of a single row would divide by zero, so
    // it takes the top colour instead.
    for (int y = y0; y < y1; ++y) {
        const Rgb c = top.Mix(bottom, y1 > y0 + 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0);
        p.Fill(0, y, p.W(), y + 1, c.Argb());
    }
}

// Light that fades with the square of the distance left to the rim: with alpha 90, a pixel at half
// the radius gets 90 * 0.5 * 0.5, about 22. The loops walk the square around the circle, which may
// reach outside the picture, as the emblem's radius of 0.55 widths does, so this leans on Blend to
// accept such coordinates.
void Glow(Picture& p, double cx, double cy, double r, const Rgb& c, int alpha) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d < 1) p.Blend(x, y, c.Argb(), static_cast<int>(alpha * (1 - d) * (1 - d)));
        }
}

// The circle is made of 72 straight pieces of 5 degrees each. Each piece starts at the angle where
// the one before it ended, so there are no gaps; at the small radii used here the corners do not
// show.
void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb) {
    for (int a = 0; a < 72; ++a) {
        const double t0 = 2 * kPi * a / 72, t1 = 2 * kPi * (a + 1) / 72;
        p.Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), width, argb);
    }
}

// (dx, dy) must be a unit vector, since it scales the shape as well as turning it; (nx, ny) is
// that vector turned a quarter. The tip lies s ahead of the centre, the base 0.6 s behind it and
// 0.8 s to each side. For s = 5 pointing right, that is a tip at cx + 5 and base corners at (cx -
// 3, cy - 4) and (cx - 3, cy + 4).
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
    // The shadow goes first, shifted right and down, so that the white disc covers all but a thin
    // crescent of it.
    p.Disc(cx + r * 0.08, cy + r * 0.1, r, 0x60000000);
    p.Disc(cx, cy, r, 0xFFF4F4F4);
    p.Disc(cx, cy, r * 0.33, 0xFF202020);
    // Five outer patches, 72 degrees apart, start at the top because y grows downwards and -kPi /
    // 2 points up. They reach 0.78 + 0.22 = 1.0 of the radius, so they touch the rim. The seams
    // are kept at least one pixel wide for small balls: at r = 6 the share of 0.06 would be only
    // 0.36.
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 5;
        p.Disc(cx + r * 0.78 * std::cos(a), cy + r * 0.78 * std::sin(a), r * 0.22, 0xFF202020);
        p.Line(cx + r * 0.3 * std::cos(a), cy + r * 0.3 * std::sin(a), cx + r * 0.62 * std::cos(a),
               cy + r * 0.62 * std::sin(a), std::max(1.0, r * 0.06), 0xFF505050);
    }
    // The rim comes last so that it runs over the ends of the outer patches and closes the
    // outline.
    Ring(p, cx, cy, r - 0.5, 1.2, 0xFF707070);
}

// Bold words centred on (cx, cy) with a dark edge.
void Words(Picture& p, int pixels, const std::string& text, double cx, double cy, uint32_t argb, bool edge,
           const char* font = kSansBoldFont) {
    // The width is measured in the same font and size as the drawing, or the words would sit off
    // centre. The height is not measured: y is put 0.62 of the size above cy, whatever letters the
    // text has.
    const int w = Picture::TextWidth(font, pixels, text);
    const int x = static_cast<int>(cx - w / 2.0), y = static_cast<int>(cy - pixels * 0.62);
    if (edge)
        for (int dy = -1; dy <= 2; ++dy)
            for (int dx = -1; dx <= 2; ++dx)
                if (dx || dy) p.Text(font, pixels, text, x + dx, y + dy, kInk);
    // The edge is 15 dark copies, at shifts of -1 to 2 both ways, which makes it heavier to the
    // right and below, like a shadow. The coloured words must follow them, or the copies would
    // cover the letters.
    p.Text(font, pixels, text, x, y, argb);
}

// The largest size up to pixels at which text fits in width.
int FitPixels(const char* font, int pixels, const std::string& text, int width) {
    while (pixels > 8 && Picture::TextWidth(font, pixels, text) > width) --pixels;
    // The search stops at 8 pixels even if the text is still too wide, so a very long text can run
    // over the given width. A starting size of 8 or less comes back unchanged.
    return pixels;
}

// ---- backgrounds ----

// The night stadium: sky, stands with their lights, the pitch in perspective.
void Stadium(Picture& p, double brightness) {
    // Sky, stands and pitch share out the height in twentieths: 9, 2 and 9. A picture 320 high has
    // its horizon at 144 and the pitch from row 176. The circle, lamps and crowd dots below use
    // fixed pixel sizes and do not grow with the picture.
    const int w = p.W(), h = p.H(), horizon = h * 9 / 20, pitchTop = h * 11 / 20;
    Gradient(p, 0, horizon, Rgb{6, 14, 34}.Scaled(brightness), Rgb{20, 52, 86}.Scaled(brightness));
    // Stands: dark tiers with dots of the crowd.
    for (int y = horizon; y < pitchTop; ++y) {
        // The division needs pitchTop above horizon in value; in a picture too low to have stands
        // the loop does not run at all, so zero is never divided by.
        const Rgb c = Rgb{26, 30, 46}.Mix(Rgb{44, 40, 58}, static_cast<double>(y - horizon) / (pitchTop - horizon));
        p.Fill(0, y, w, y + 1, c.Scaled(brightness).Argb());
    }
    // Dots stand 6 apart in rows 4 apart, and every other row is shifted by 3, half a step, so
    // that the crowd does not line up in columns.
    for (int y = horizon + 3; y < pitchTop - 2; y += 4)
        for (int x = (y / 4 % 2) * 3; x < w; x += 6) {
            // The colour comes from the position and not from a random number, so each build gives
            // the same crowd. Remainders 0 and 1 are red, 2 and 3 yellow, 4 to 6 grey blue. The
            // dots are dimmed by a fixed 0.7 and do not follow brightness.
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
        // The pole ends at row 20, inside the lamp box of rows 10 to 21 that is painted after it,
        // so no gap shows between them. The glow is blended last, over the lamp and the sky around
        // it.
        p.Line(fx, horizon - 6, fx, 20, 3, 0xFF3A4458);
        p.Fill(static_cast<int>(fx) - 14, 10, static_cast<int>(fx) + 14, 22, 0xFFE8EEF8);
        Glow(p, fx, 16, 70, Rgb{200, 220, 255}, 90);
    }
    // The pitch: stripes narrowing to the far end, the halfway line and circle.
    for (int y = pitchTop; y < h; ++y) {
        const double t = static_cast<double>(y - pitchTop) / (h - pitchTop);
        // A power below 1 climbs fastest near t = 0, which squeezes the far stripes: the first
        // ends at t of about 0.05, while the eighth and last takes the rows from about 0.83 on. t
        // stays below 1, so stripe runs from 0 to 7.
        const int stripe = static_cast<int>(std::pow(t, 0.7) * 8);
        // The far end gets 0.65 of the brightness and the near end almost all of it, which adds
        // depth to the narrowing stripes.
        const Rgb c = (stripe % 2 ? Rgb{36, 112, 52} : Rgb{46, 130, 62}).Scaled(brightness * (0.65 + 0.35 * t));
        p.Fill(0, y, w, y + 1, c.Argb());
    }
    // The centre circle is seen at a slant, so it is an ellipse 70 wide and 22 high each way from
    // its centre. Ring has one radius only, hence the same 72 pieces are drawn here by hand.
    const double cy = pitchTop + (h - pitchTop) * 0.55;
    p.Line(0, pitchTop + 1, w, pitchTop + 1, 1.5, 0x90F0F0F0);
    p.Line(w / 2.0, pitchTop, w / 2.0, h, 1.5, 0x80F0F0F0);
    for (int a = 0; a < 72; ++a) {
        const double t0 = 2 * kPi * a / 72, t1 = 2 * kPi * (a + 1) / 72;
        p.Line(w / 2.0 + 70 * std::cos(t0), cy + 22 * std::sin(t0), w / 2.0 + 70 * std::cos(t1), cy + 22 * std::sin(t1),
               1.5, 0x80F0F0F0);
    }
}

// ---- panels and buttons ----

// A cream panel with a soft edge; with a heading strip of dark green at its top (heading pixels high).
void CreamPanel(Picture& p, int heading) {
    // Three nested layers, each 2 pixels further in than the last, make the shade, the edge and
    // the face. The radius shrinks with them so that the corners keep an even border.
    FillRoundRect(p, 0, 0, p.W(), p.H(), 9, 0x70000000);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 8, kCreamEdge);
    FillRoundRect(p, 4, 4, p.W() - 4, p.H() - 4, 6, kCream);
    if (heading > 0) {
        // heading is counted from the picture's top and not from the panel's face: 30 gives green
        // rows 4 to 29 and gold rows 30 and 31. The plain fill covers the strip's lowest 4 rows
        // from side to side, where the rounded shape would let cream through at the corners.
        FillRoundRect(p, 4, 4, p.W() - 4, heading, 6, kGreen);
        p.Fill(4, heading - 4, p.W() - 4, heading, kGreen);
        p.Fill(4, heading, p.W() - 4, heading + 2, kGold);
    }
}

// An icon word that matches none of the tests below leaves a plain button, and that is not treated
// as an error. The left and right arrows are in the edge's colour near their side, 8 pixels under
// the middle, which leaves the centre free; the other icons are white and centred.
void DarkButton(Picture& p, bool down, const std::string& icon) {
    const uint32_t edge = down ? kGold : kOrange;
    FillRoundRect(p, 0, 0, p.W(), p.H(), 8, 0x80000000);
    FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 7, edge);
    FillRoundRect(p, 3, 3, p.W() - 3, p.H() - 3, 5, down ? kButtonDown : kButton);
    BlendRect(p, 8, 4, p.W() - 8, 6, 0x50FFFFFF);
    const double cx = p.W() / 2.0, cy = p.H() / 2.0;
    if (icon == "left") Triangle(p, 12, cy + 8, 5, -1, 0, edge);
    if (icon == "right") Triangle(p, p.W() - 12, cy + 8, 5, 1, 0, edge);
    if (icon == "more")
        for (int k = -1; k <= 1; ++k) p.Disc(cx + 9 * k, cy, 3, kWhite);
    if (icon == "play") Triangle(p, cx + 3, cy, 9, 1, 0, kWhite);
    if (icon == "save") {
        p.Line(cx, cy - 10, cx, cy + 4, 4, kWhite);
        Triangle(p, cx, cy + 8, 7, 0, 1, kWhite);
        p.Line(cx - 11, cy + 11, cx + 11, cy + 11, 3, kWhite);
    }
    if (icon == "delete") {
        p.Line(cx - 8, cy - 8, cx + 8, cy + 8, 4, kWhite);
        p.Line(cx - 8, cy + 8, cx + 8, cy - 8, 4, kWhite);
    }
    if (icon == "gear") {
        // The ring's middle line is at radius 7 and the eight teeth run from 8 to 12, so they
        // start inside the ring's 4-pixel stroke and join it without a gap.
        Ring(p, cx, cy, 7, 4, kWhite);
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            p.Line(cx + 8 * std::cos(a), cy + 8 * std::sin(a), cx + 12 * std::cos(a), cy + 12 * std::sin(a), 3.5,
                   kWhite);
        }
    }
}

// The title's buttons: a parallelogram leaning right.
void SlantButton(Picture& p, bool down) {
    // s is how far the top edge is shifted right against the bottom one: the top runs from 14 to w
    // and the bottom from 0 to w - 14. Each inner layer keeps nearly the same slant, so a change
    // of s moves them all together.
    const double w = p.W(), h = p.H(), s = 14;
    FillPolygon(p, {{s, 0}, {w, 0}, {w - s, h}, {0, h}}, 0x90000000);
    // A light face for the dark brown words the menus write on it; gold while pressed.
    FillPolygon(p, {{s + 1, 1}, {w - 1, 1}, {w - s - 1, h - 1}, {1, h - 1}}, kOrange);
    FillPolygon(p, {{s + 3, 3}, {w - 4, 3}, {w - s - 3, h - 3}, {4, h - 3}}, down ? kGold : kCream);
    FillPolygon(p, {{s + 3, 3}, {w - 4, 3}, {w - 5, 6}, {s + 2, 6}}, 0x60FFFFFF);
}

// A button with round ends; big ones are the lit state, 10 wider and 16 taller.
void RoundButton(Picture& p, bool lit) {
    // Half the height as the radius turns both ends into half circles. The face uses r - 2 because
    // it is inset by 2, which keeps the border even around the curve, and the highlight runs from
    // r to W - r to stay on the straight part. The lit state changes colours only; its larger size
    // must come from the picture it is given.
    const int r = p.H() / 2;
    FillRoundRect(p, 0, 0, p.W(), p.H(), r, lit ? kGold : 0xFF8A5A10);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, r - 2, lit ? 0xFF2A5C8E : kButton);
    BlendRect(p, r, 3, p.W() - r, 5, 0x50FFFFFF);
}

// Locked changes orange to grey and nothing else. The shape and the 2-pixel edge are the same in
// both states, so the frames match when one takes the place of the other.
void Cursor(Picture& p, bool locked) {
    FillRoundRect(p, 0, 0, p.W(), p.H(), 6, locked ? 0xA0808080 : 0xC0FD8403);
    FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 5, locked ? 0x50C0C0C0 : 0x60FFE0A0);
}

void Star(Picture& p, bool full) {
    const double cx = p.W() / 2.0, cy = p.H() / 2.0, r = p.W() / 2.0 - 0.5;
    std::vector<Pt> pts;
    for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.45 : r;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    FillPolygon(p, pts, full ? kGold : 0xFF6A6A6A);
}

// dir must be -1 or 1, as it is used as the x part of Triangle's unit vector; the "arrow" painter
// lets only left and right through. The dark triangle is 15 percent larger and painted first, so
// it remains as an outline around the orange one.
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
        // A clear sky is the day's sun with two cloud puffs laid over its lower right, so the
        // puffs must follow the rays.
        if (what == "clear") {
            p.Disc(cx + r * 0.3, cy + r * 0.35, r * 0.28, 0xFFE8ECF2);
            p.Disc(cx + r * 0.6, cy + r * 0.4, r * 0.22, 0xFFE8ECF2);
        }
    } else if (what == "night") {
        p.Disc(cx, cy, r * 0.6, 0xFFF0E8C0);
        // The crescent is made by covering part of the pale disc with one in the plate's own dark
        // colour. If the plate's colour changes, this one has to change with it, or the cut-out
        // shows as a spot.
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
        // The plate has been painted by now, and this function cannot report a failure. The "icon"
        // painter therefore checks the word against its own list first, so a new icon has to be
        // added both there and here.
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
        // The controls are placed at fixed distances from the two lower corners. A wider picture
        // moves them apart but does not enlarge them, as on a real screen.
        p.Disc(40, p.H() - 40, 26, 0x60101830);
        Ring(p, 40, p.H() - 40, 25, 2.5, 0xB0FFFFFF);
        p.Disc(40, p.H() - 40, 11, 0xD0E8ECF4);
        p.Disc(p.W() - 64, p.H() - 30, 14, 0xD028964A);
        p.Disc(p.W() - 30, p.H() - 30, 14, 0xD0C83C32);
        Words(p, 14, "A", p.W() - 64, p.H() - 30, kWhite, false);
        Words(p, 14, "B", p.W() - 30, p.H() - 30, kWhite, false);
    } else {
        // Four triangles at quarter turns around one centre, each pointing away from it, make the
        // direction keys. The same cosine and sine give both the place and the unit direction that
        // Triangle needs.
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 2;
            Triangle(p, 42 + 18 * std::cos(a), p.H() - 42 + 18 * std::sin(a), 8, std::cos(a), std::sin(a), kWhite);
        }
        // The three keys are 22 wide with 6 between them: from the right edge they cover 90 to 68,
        // 62 to 40 and 34 to 12.
        for (int k = 0; k < 3; ++k)
            FillRoundRect(p, p.W() - 90 + 28 * k, p.H() - 44, p.W() - 68 + 28 * k, p.H() - 22, 4, 0xD0E8ECF4);
    }
    Ball(p, p.W() * 0.58, p.H() * 0.42, 6);
}

using Painter = std::function<bool(Picture&, const std::vector<std::string>&, const MenuStyle&)>;

// A trophy of a competition: the cup's body and handles in the competition's metal, its band in the
// competition's colour, on a soft glow.
// A medal on its ribbon: the ribbon's colours and the metal by the achievement's group, its number on it.
void Medal(Picture& p, int n) {
    // The three tables give each number its own mix. For n = 13 the first ribbon is 13 % 6 = 1,
    // red, the second 13 / 6 = 2, green, the metal 13 % 3 = 1, silver, and the number shown is 14,
    // since n counts from 0.
    static const uint32_t kRibbon[6] = {0xFF1E5AC8, 0xFFC83C28, 0xFF28A050, 0xFF8E2A8E, 0xFF208E8E, 0xFFE0A020};
    static const uint32_t kMetal[3] = {0xFFCD7F32, 0xFFD0D8E0, kGold};
    // The medal hangs at 0.62 of the height, and its radius is limited by the height as well as
    // the width so that it stays above the lower edge. At 48 by 64 the radius is about 16 and the
    // centre about 39.7, so the dark rim ends near row 58.
    const double w = p.W(), h = p.H(), cx = w / 2, cy = h * 0.62, r = std::min(w, h * 0.7) * 0.36;
    FillPolygon(p, {{cx - w * 0.30, 0}, {cx - w * 0.08, 0}, {cx + w * 0.08, cy}, {cx - w * 0.12, cy}}, kRibbon[n % 6]);
    FillPolygon(p, {{cx + w * 0.08, 0}, {cx + w * 0.30, 0}, {cx + w * 0.12, cy}, {cx - w * 0.08, cy}},
                kRibbon[(n / 6) % 6]);
    // The two ribbons cross and end at the height of the medal's centre. The discs are painted
    // after them to hide those ends.
    p.Disc(cx, cy, r + 2, kInk);
    p.Disc(cx, cy, r, kMetal[n % 3]);
    Ring(p, cx, cy, r * 0.78, 2, 0x60000000);
    const std::string number = std::to_string(n + 1);
    const int size = static_cast<int>(r * 0.9), tw = Picture::TextWidth(kSansBoldFont, size, number.c_str());
    p.Text(kSansBoldFont, size, number.c_str(), static_cast<int>(cx - tw / 2.0), static_cast<int>(cy - size * 0.62),
           kInk);
}

// kind chooses three things: silver for 6 to 15 and gold otherwise, one of eight band colours by
// kind % 8, and one more star for each full eight. Kind 13 is silver with band 5, purple, and two
// stars; kind 5 has the same band on gold with one star.
void Trophy(Picture& p, int kind) {
    static const uint32_t kBand[8] = {0xFF1E5AC8, 0xFF2A2A8E, 0xFFC83C28, 0xFF28A050,
                                      0xFFE0A020, 0xFF8E2A8E, 0xFF208E8E, 0xFF5C5C5C};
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
        // The row of stars is centred by taking off half of its span: one star sits at cx, and two
        // sit 0.06 of the width to either side of it.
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
    // The remainder keeps the index inside the table of 14, so area 14 has the same colour as area
    // 0. The shape below does not wrap: it compares area itself with 5.
    const uint32_t field = kField[area % 14];
    if (area < 5) {
        FillRoundRect(p, 0, 0, p.W(), p.H(), h / 2.0 - 1, kGold);
        FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, h / 2.0 - 3, field);
    } else {
        FillPolygon(p, {{0, 0}, {w, 0}, {w, h * 0.6}, {w / 2, h}, {0, h * 0.6}}, kGold);
        FillPolygon(p, {{2, 2}, {w - 2, 2}, {w - 2, h * 0.6 - 1}, {w / 2, h - 3}, {2, h * 0.6 - 1}}, field);
        p.Fill(2, static_cast<int>(h * 0.30), p.W() - 2, static_cast<int>(h * 0.38), 0xC0FFFFFF);
    }
    Ball(p, w / 2, h * 0.45, std::min(w, h) * 0.25);
}

// The table is built on the first call and then shared. Each painter receives the words after its
// name and returns false for ones it refuses, which PaintMenu reports. Some do not refuse but fall
// back to a default, as "slant" paints its unpressed state for anything but "down". Within the
// table each refusal comes before the first stroke, so a refused picture is left as it was.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"screen",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             // No word or "menus" gives 0.85 and "title" the full 1.0; any other word, "loading"
             // among them, gives 0.7. Loading is then darkened again by the shade on the next
             // line.
             Stadium(p, a.empty() || a[0] == "menus" ? 0.85 : a[0] == "title" ? 1.0 : 0.7);
             if (!a.empty() && a[0] == "loading") BlendRect(p, 0, 0, p.W(), p.H(), 0x50000810);
             return true;
         }},
        {"band",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (!a.empty() && a[0] == "bottom") {
                 for (int y = 0; y < p.H(); ++y)
                     BlendRect(p, 0, y, p.W(), y + 1, static_cast<uint32_t>(40 + 120 * y / p.H()) << 24 | 0x000810);
                 return true;
             }
             // A plate slanting off at its right end; "wide" reaches past the page labels of the pages' headers.
             const bool wide = std::find(a.begin(), a.end(), "wide") != a.end();
             const double end = wide ? p.W() - 16.0 : p.W() * 0.62;
             FillPolygon(p, {{0, 0}, {end, 0}, {end - 16, p.H() - 4.0}, {0, p.H() - 4.0}}, kCream);
             FillPolygon(p, {{0, p.H() - 4.0}, {end - 16, p.H() - 4.0}, {end - 19, p.H() + 0.0}, {0, p.H() + 0.0}},
                         kOrange);
             return true;
         }},
        {"glow",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const int alpha = a.empty() ? 60 : std::atoi(a[0].c_str());
             Glow(p, p.W() / 2.0, p.H() / 2.0, std::min(p.W(), p.H()) / 2.0, Rgb{230, 240, 255}, alpha);
             return true;
         }},
        {"ball",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             Ball(p, p.W() / 2.0, p.H() / 2.0, std::min(p.W(), p.H()) / 2.0 - 2);
             return true;
         }},
        {"emblem",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             // The rays start at 34 and the stand at 36 from the ball's centre, both clear of its
             // radius of 30. These are fixed pixels while cy is 0.4 of the height, so the stand
             // needs a picture more than about 67 high to have any height.
             const double cx = p.W() / 2.0, cy = p.H() * 0.4;
             Glow(p, cx, cy, p.W() * 0.55, Rgb{255, 200, 90}, 120);
             for (int k = 0; k < 12; ++k) {
                 const double a = k * kPi / 6;
                 p.Line(cx + 34 * std::cos(a), cy + 34 * std::sin(a), cx + 56 * std::cos(a), cy + 56 * std::sin(a), 3,
                        0x90F2C230);
             }
             Ball(p, cx, cy, 30);
             FillPolygon(p, {{cx - 28, p.H() - 4.0}, {cx + 28, p.H() - 4.0}, {cx + 12, cy + 36}, {cx - 12, cy + 36}},
                         0xFFC89A30);
             return true;
         }},
        {"pennant",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             const double w = p.W(), h = p.H();
             FillPolygon(p, {{0, 0}, {w, 0}, {w, h - 18}, {w / 2, h}, {0, h - 18}}, 0xE0F2C230);
             FillPolygon(p, {{2, 2}, {w - 2, 2}, {w - 2, h - 19}, {w / 2, h - 3}, {2, h - 19}}, 0xE0102C4C);
             // The layout follows the width: the ball covers rows 14 to w - 2, and the stars are
             // centred at w + 24, w + 50 and w + 76. With their radius of 6 the last one ends near
             // w + 82, so the pennant has to be taller than that.
             Ball(p, w / 2, w / 2 + 6, w / 2 - 8);
             for (int k = 0; k < 3; ++k) {
                 const double cy = w + 24 + 26 * k, r = 6;
                 std::vector<Pt> star;
                 for (int j = 0; j < 10; ++j) {
                     const double a = -kPi / 2 + j * kPi / 5, rr = j % 2 ? r * 0.45 : r;
                     star.push_back({w / 2 + rr * std::cos(a), cy + rr * std::sin(a)});
                 }
                 FillPolygon(p, star, kGold);
             }
             return true;
         }},
        {"progress",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const bool first = !a.empty() && a[0] == "first", last = !a.empty() && a[0] == "last";
             // A bar is put together from first, middle and last pieces. Where a piece meets its
             // neighbour the shape runs 8 pixels past the picture, which pushes the rounded end
             // out of sight; that holds for radii up to 8, a bar 16 high. The orange layer runs
             // out in the same way, so no dark line shows at a joint.
             FillRoundRect(p, first ? 0 : -8, 0, last ? p.W() : p.W() + 8, p.H(), p.H() / 2.0, kInk);
             FillRoundRect(p, first ? 2 : -8, 2, last ? p.W() - 2 : p.W() + 8, p.H() - 2, p.H() / 2.0 - 2, kOrange);
             BlendRect(p, 0, 3, p.W(), 5, 0x60FFFFFF);
             return true;
         }},
        {"sheet",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const std::string kind = a.empty() ? "cream" : a[0];
             if (kind == "cream") CreamPanel(p, 0);
             else if (kind == "heading") CreamPanel(p, a.size() > 1 ? std::atoi(a[1].c_str()) : 30);
             else if (kind == "dark") {
                 FillRoundRect(p, 0, 0, p.W(), p.H(), 10, 0xB0F2C230);
                 FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 9, 0xC8081828);
             } else return false;
             return true;
         }},
        {"button",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             DarkButton(p, a.size() > 1 && a[1] == "down", a[0]);
             return true;
         }},
        {"slant",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             SlantButton(p, !a.empty() && a[0] == "down");
             return true;
         }},
        {"round",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             RoundButton(p, !a.empty() && a[0] == "lit");
             return true;
         }},
        {"cursor",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             Cursor(p, !a.empty() && a[0] == "locked");
             return true;
         }},
        {"star",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             Star(p, !a.empty() && a[0] == "full");
             return true;
         }},
        {"arrow",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty() || (a[0] != "left" && a[0] != "right")) return false;
             Arrow(p, a[0] == "left" ? -1 : 1);
             return true;
         }},
        // The growth screen's buttons: a round button with a minus or a plus, "sign:minus", "sign:plus".
        {"sign",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty() || (a[0] != "minus" && a[0] != "plus")) return false;
             RoundButton(p, false);
             const double w = p.W(), h = p.H();
             p.Line(w * 0.28, h * 0.5, w * 0.72, h * 0.5, 3.0, kInk);
             if (a[0] == "plus") p.Line(w * 0.5, h * 0.28, w * 0.5, h * 0.72, 3.0, kInk);
             return true;
         }},
        // A tick in a box's corner: "tick".
        {"tick",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const double w = p.W(), h = p.H();
             // "tick:no": a red cross instead.
             if (!a.empty() && a[0] == "no") {
                 p.Line(w * 0.2, h * 0.2, w * 0.8, h * 0.8, 3.2, 0xFFD03020);
                 p.Line(w * 0.8, h * 0.2, w * 0.2, h * 0.8, 3.2, 0xFFD03020);
                 return true;
             }
             // Both strokes share the point at 0.42 and 0.78, which joins them into one tick.
             p.Line(w * 0.18, h * 0.5, w * 0.42, h * 0.78, 3.2, kGreen);
             p.Line(w * 0.42, h * 0.78, w * 0.86, h * 0.18, 3.2, kGreen);
             return true;
         }},
        {"icon",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             // These names must match the branches in Icon, which would otherwise leave a bare
             // plate. Here an unknown name stops the picture with an error instead.
             static const char* const kKnown[] = {"random", "day", "night", "clear", "rain", "snow"};
             if (a.empty() || std::find(std::begin(kKnown), std::end(kKnown), a[0]) == std::end(kKnown)) return false;
             Icon(p, a[0]);
             return true;
         }},
        // The words of text NUMBER in language L (0 to 5), bold, fitted to the picture: "words:NUMBER:L:COLOUR",
        // COLOUR cream (dark edge) or green.
        {"words",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle& style) {
             if (a.size() < 2) return false;
             const int n = std::atoi(a[0].c_str()), language = std::atoi(a[1].c_str());
             // The language is tested before it is used as an index, and the order of the
             // conditions matters for that. A text number out of range or an empty text is
             // refused, so a missing translation is reported and does not pass as a blank frame.
             if (language < 0 || language > 5 || n < 0 || n >= static_cast<int>(style.texts[language].size()))
                 return false;
             const std::string& text = style.texts[language][static_cast<size_t>(n)];
             if (text.empty()) return false;
             // Language 5 needs a font with Japanese letters. It is read from a fixed path, so
             // that font has to be installed on the machine that builds the content.
             const char* font = language == 5 ? "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" : kSansBoldFont;
             // The size starts at three quarters of the height and shrinks until 4 pixels are free
             // on each side, which leaves room for the dark edge that Words adds. A picture 200 by
             // 32 starts at 24 pixels and allows 192 of width.
             const int px = FitPixels(font, p.H() * 3 / 4, text, p.W() - 8);
             const bool green = a.size() > 2 && a[2] == "green";
             Words(p, px, text, p.W() / 2.0, p.H() / 2.0, green ? kGreen : kCream, !green, font);
             return true;
         }},
        {"spinner",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const int step = a.empty() ? 0 : std::atoi(a[0].c_str());
             const double c = p.W() / 2.0;
             for (int k = 0; k < 8; ++k) {
                 // The lit dot is the one with k = 0, so step alone moves it, by 45 degrees
                 // clockwise each time: step 0 has it at the right and step 2 at the bottom. Eight
                 // frames, 0 to 7, make a full turn, and step 8 equals step 0.
                 const double t = (k + step) * kPi / 4;
                 const bool lit = k == 0;
                 p.Disc(c + (c - 4) * std::cos(t), c + (c - 4) * std::sin(t), lit ? 3.2 : 2.4, lit ? kOrange : 0xFF90A0B0);
             }
             return true;
         }},
        {"controls",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             ControlsMap(p, a.empty() || a[0] == "touch");
             return true;
         }},
        {"select",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const bool lit = !a.empty() && a[0] == "lit";
             FillRoundRect(p, 0, 0, p.W(), p.H(), 6, lit ? kGold : kOrange);
             FillRoundRect(p, 3, 3, p.W() - 3, p.H() - 3, 4, 0);  // clear inside: the flag shows through
             return true;
         }},
        {"clock",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             // The clock keeps to the left end, centred at 22, and leaves the rest of the picture
             // free. Its radius is limited by the height too: 40 high gives 20 - 2 = 18.
             const double cx = 22, cy = p.H() / 2.0, r = std::min(22.0, p.H() / 2.0) - 2;
             p.Disc(cx, cy, r, 0xE0102030);
             Ring(p, cx, cy, r - 1, 2, kGold);
             // The number counts quarter turns from twelve o'clock: 0 points up, 1 right, 2 down
             // and 3 left.
             const double t = (a.empty() ? 0 : std::atoi(a[0].c_str())) * kPi / 2 - kPi / 2;
             p.Line(cx, cy, cx + (r - 5) * std::cos(t), cy + (r - 5) * std::sin(t), 2, kWhite);
             return true;
         }},
        {"pause-corner",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const bool top = !a.empty() && a[0] == "top";
             if (top) {
                 // The plate runs 10 pixels past the right edge, as far as its corner radius, so
                 // only its left corners look round and the right side meets the screen's edge
                 // straight.
                 FillRoundRect(p, 0, 0, p.W() + 10, p.H(), 10, 0xC0081828);
                 p.Fill(p.W() / 2 - 10, 14, p.W() / 2 - 3, p.H() - 14, kGold);
                 p.Fill(p.W() / 2 + 3, 14, p.W() / 2 + 10, p.H() - 14, kGold);
             } else {
                 FillPolygon(p, {{0, 0}, {p.W() * 0.5, 0}, {p.W() + 0.0, p.H() + 0.0}, {0, p.H() + 0.0}}, 0xC0081828);
                 FillPolygon(p, {{0, 0}, {p.W() * 0.5, 0}, {p.W() * 0.5 + 4, 4}, {0, 4}}, kOrange);
             }
             return true;
         }},
        // An achievement's medal: "medal:N" (0 to 29).
        {"medal",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             Medal(p, std::atoi(a[0].c_str()));
             return true;
         }},
        {"cup",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             Trophy(p, std::atoi(a[0].c_str()));
             return true;
         }},
        {"area",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             // This has to come before the number is read, because atoi gives 0 for "marker" and
             // the badge of area 0 would be painted.
             if (a[0] == "marker") {
                 Triangle(p, p.W() / 2.0, p.H() / 2.0, p.H() / 2.0, 1, 0, kOrange);
                 return true;
             }
             AreaBadge(p, std::atoi(a[0].c_str()));
             return true;
         }},
        // A gold coin with its edge: "coin".
        {"coin",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             const double c = p.W() / 2.0, r = std::min(p.W(), p.H()) / 2.0 - 0.5;
             p.Disc(c, p.H() / 2.0, r, 0xFF8A5A10);
             p.Disc(c, p.H() / 2.0, r - 1.5, kGold);
             p.Line(c, p.H() * 0.25, c, p.H() * 0.75, 1.6, 0xFF8A5A10);
             return true;
         }},
        {"whistle",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             Glow(p, p.W() / 2.0, p.H() / 2.0, p.W() / 2.0, Rgb{255, 210, 120}, 90);
             // The parts have fixed sizes and only the centre follows the picture. The mouthpiece
             // starts at the same height as the top of the body, cy - 34, and ends 62 right of cx;
             // a picture 128 wide has cx near 57 and the end at 119.
             const double cx = p.W() * 0.45, cy = p.H() * 0.55;
             p.Disc(cx, cy, 34, 0xFFD8DCE4);
             p.Disc(cx, cy, 26, 0xFFB0B8C4);
             FillRoundRect(p, static_cast<int>(cx), static_cast<int>(cy) - 34, static_cast<int>(cx) + 62,
                           static_cast<int>(cy) - 10, 6, 0xFFD8DCE4);
             Ring(p, cx - 38, cy - 30, 10, 3, 0xFFE0A030);
             return true;
         }},
    };
    return painters;
}

}  // namespace

// Only the name before the first colon is tested; without a colon, find gives npos and substr
// takes the whole string. A true result does not mean that the words after the name will be
// accepted, which only PaintMenu finds out.
bool IsMenuPainter(const std::string& painter) {
    const std::string name = painter.substr(0, painter.find(':'));
    return Painters().count(name) != 0 || IsLineUpPainter(name);
}

bool PaintMenu(const std::string& painter, Picture& p, const MenuStyle& style) {
    std::vector<std::string> words = Split(painter, ':');
    const std::string name = words.empty() ? "" : words[0];
    // The name is taken off so that a[0] is the first word after it for the painters in the table
    // and for PaintLineUp alike.
    if (!words.empty()) words.erase(words.begin());
    auto it = Painters().find(name);
    // The table is asked first, so if a line-up painter had the same name as an entry here, the
    // entry would win.
    if (it == Painters().end() && IsLineUpPainter(name)) {
        if (PaintLineUp(name, words, p)) return true;
        std::fprintf(stderr, "kvcontent: the menu painter %s does not know '%s'\n", name.c_str(), painter.c_str());
        return false;
    }
    if (it == Painters().end()) {
        std::fprintf(stderr, "kvcontent: no menu painter named %s\n", name.c_str());
        return false;
    }
    // The message gives the full recipe text beside the name, since the name was found and the
    // trouble lies in the words after it. The false result goes back to the caller, which decides
    // what becomes of the build.
    if (!it->second(p, words, style)) {
        std::fprintf(stderr, "kvcontent: the menu painter %s does not know '%s'\n", name.c_str(), painter.c_str());
        return false;
    }
    return true;
}

}  // namespace kvcontent
