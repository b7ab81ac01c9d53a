/*
 * Draws the basic shapes and small icons of the display straight onto a Picture, in pixels with y
 * growing downwards. Two fillers do the soft-edged work: one measures coverage by sampling an
 * outline, the other computes it from the distance to a rounded corner. Panels, buttons, pointers
 * and icons are layers of these with the picture's own lines, discs and fills, so the order of
 * calls decides what stays visible. Nothing is remembered between calls. Unknown names are
 * answered with false or 0, and the message is left to the caller. Two wrappers at the end offer
 * the fillers outside the hud namespace.
 */
#include "HudShapes.h"
#include <algorithm>
#include <cmath>
#include "HudPainters.h"

namespace kvcontent::hud {

// Visits each pixel of the outline's bounding box and blends the colour by the share of the pixel
// that lies inside. Outlines may be concave, as the star of the lesson result is, and may turn
// either way. With no points the box stays inside out, from 1e9 to -1e9, and the loops do not run.
void Polygon(Picture& p, const std::vector<Pt>& pts, uint32_t argb) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& q : pts) {
        x0 = std::min(x0, q.first), x1 = std::max(x1, q.first);
        y0 = std::min(y0, q.second), y1 = std::max(y1, q.second);
    }
    // Casts a ray to the right and flips the answer at each side it crosses; an odd count means
    // inside. Testing > on both ends counts a corner shared by two sides correctly and passes over
    // level sides, which also keeps the division from meeting zero.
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
    // floor is needed for outlines that start left of or above 0: a plain cast would turn -0.5
    // into 0 and lose that row or column.
    for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(x1); ++x) {
            int n = 0;
            // Sixteen samples per pixel, at 0.125, 0.375, 0.625 and 0.875 each way. Eight hits
            // give a coverage of 127 and sixteen give the full 255.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            if (n) p.Blend(x, y, argb, n * 255 / 16);
        }
}

// Covers the half-open rectangle, softening only the corners. The radius should be at least 0.5:
// with 0, every pixel would get a cover of just one half.
void RoundRect(Picture& p, int x0, int y0, int x1, int y1, double r, uint32_t argb) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The nearest point of the rectangle shrunk by r. Along the straight sides it lies
            // directly inwards, at most r - 0.5 away, which gives full cover; only in the corners
            // does the distance grow beyond that. With r 6 at the origin, pixel (0, 0) is 7.78
            // away and skipped, while (2, 1) is 5.70 away and gets about 0.8.
            const double cx = std::min(std::max(x + 0.5, x0 + r), x1 - r),
                         cy = std::min(std::max(y + 0.5, y0 + r), y1 - r);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double cover = std::min(1.0, std::max(0.0, r - d + 0.5));
            if (cover <= 0) continue;
            // Cover scales the colour's own alpha and the result goes to Set, whereas Polygon
            // hands its cover to Blend.
            const uint32_t a = static_cast<uint32_t>((argb >> 24) * cover);
            p.Set(x, y, a << 24 | (argb & 0xFFFFFF));
        }
}

void Panel(Picture& p, uint32_t body, double r) {
    RoundRect(p, 0, 0, p.W(), p.H(), r, kEdge);
    // A radius smaller by one keeps the inner corners centred on the outer ones, so the rim is
    // even all round.
    RoundRect(p, 1, 1, p.W() - 1, p.H() - 1, r - 1, body);
    p.Fill(static_cast<int>(r), 2, p.W() - static_cast<int>(r), 3, 0x60FFFFFF);
}

void Ring(Picture& p, double cx, double cy, double r, double width, uint32_t argb) {
    for (int a = 0; a < 96; ++a) {
        // Ninety-six straight strokes of 3.75 degrees each stand in for the circle. Even at radius
        // 33 they stray from it by less than 0.02 pixel.
        const double t0 = 2 * kPi * a / 96, t1 = 2 * kPi * (a + 1) / 96;
        p.Line(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1), width, argb);
    }
}

void CentredText(Picture& p, int pixels, const std::string& text, double cx, double cy, uint32_t argb) {
    const int w = Picture::TextWidth(kSansBoldFont, pixels, text);
    // The width is measured, but the height is not: the text starts 0.62 of its size above cy. For
    // size 26 and cy 40 that is 23.88, cut to 23.
    p.Text(kSansBoldFont, pixels, text, static_cast<int>(cx - w / 2.0), static_cast<int>(cy - pixels * 0.62), argb);
}

// (dx, dy) should have length 1, since it scales the triangle as well as turning it. The tip lies
// size ahead of the centre, the base 0.6 of size behind it and 0.8 to each side: at (8, 8), size
// 6, pointing right, the points are (14, 8), (4.4, 12.8) and (4.4, 3.2).
void Pointer(Picture& p, double cx, double cy, double size, double dx, double dy, uint32_t argb) {
    const double nx = -dy, ny = dx;
    std::vector<Pt> tri = {{cx + dx * size, cy + dy * size},
                           {cx - dx * size * 0.6 + nx * size * 0.8, cy - dy * size * 0.6 + ny * size * 0.8},
                           {cx - dx * size * 0.6 - nx * size * 0.8, cy - dy * size * 0.6 - ny * size * 0.8}};
    std::vector<Pt> edge = tri;
    // The same triangle grown by a quarter about the centre, drawn first so that it shows as a
    // dark edge.
    for (Pt& q : edge) q = {cx + (q.first - cx) * 1.25, cy + (q.second - cy) * 1.25};
    Polygon(p, edge, kInk);
    Polygon(p, tri, argb);
}

// Returns 0 for an unknown kind, which callers test for, so no kind may be given the colour 0.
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
    // Every second twelfth gets the stripe colour. Both ends come from the same whole-number
    // formula, so widths that do not divide by 12 leave no gaps: 100 gives 0 to 8, then 16 to 25.
    for (int k = 0; k < 12; k += 2) p.Fill(w * k / 12, 0, w * (k + 1) / 12, h, stripe);
    // The lines run to the last pixel inside the margin, hence the -1. Their width is 1 up to a
    // picture width of 200 and grows with it beyond that.
    const double l = margin, r = w - 1 - margin, t = margin, b = h - 1 - margin, lw = std::max(1.0, w / 200.0);
    p.Line(l, t, r, t, lw, line);
    p.Line(l, b, r, b, lw, line);
    p.Line(l, t, l, b, lw, line);
    p.Line(r, t, r, b, lw, line);
    p.Line(w / 2.0, t, w / 2.0, b, lw, line);
    Ring(p, w / 2.0, h / 2.0, (b - t) * 0.14, lw, line);
    const double bw = (r - l) * 0.16, bh = (b - t) * 0.58;
    for (int side = 0; side < 2; ++side) {
        // The right-hand box has a negative depth, so the same three strokes reach inwards from
        // either goal line.
        const double x = side ? r : l, in = side ? -bw : bw, y0 = h / 2.0 - bh / 2, y1 = h / 2.0 + bh / 2;
        p.Line(x, y0, x + in, y0, lw, line);
        p.Line(x + in, y0, x + in, y1, lw, line);
        p.Line(x, y1, x + in, y1, lw, line);
    }
}

// Draws the icon around the given centre with fixed offsets. For an unknown name it returns false
// without drawing.
bool ReplayIcon(Picture& p, const std::string& icon, double cx, double cy) {
    const uint32_t c = kWhite;
    // dir 1 points right and -1 left; the triangle is 2s long and 2s high around x.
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
        // The first tip reaches cx - 7, just where the bar ends. The "next" icon is built the same
        // way facing right, with its bar starting at the last tip.
        tri(cx - 1, -1, 6);
        tri(cx + 8, -1, 6);
    } else if (icon == "next") {
        tri(cx - 5, 1, 6);
        tri(cx + 4, 1, 6);
        p.Fill(static_cast<int>(cx) + 10, static_cast<int>(cy) - 7, static_cast<int>(cx) + 13, static_cast<int>(cy) + 7,
               c);
    } else if (icon == "closer" || icon == "farther") {
        // A magnifying glass: ring, handle to the lower right, and a minus inside that "closer"
        // turns into a plus.
        Ring(p, cx - 2, cy - 2, 7, 2.2, c);
        p.Line(cx + 3, cy + 3, cx + 10, cy + 10, 3, c);
        p.Line(cx - 6, cy - 2, cx + 2, cy - 2, 2, c);
        if (icon == "closer") p.Line(cx - 2, cy - 6, cx - 2, cy + 2, 2, c);
    } else if (icon == "tilt-up" || icon == "tilt-down") {
        // d turns the picture upside down, so one set of offsets serves both tilts: the triangle
        // points one way and the bar lies behind its base.
        const double d = icon == "tilt-up" ? -1 : 1;
        Polygon(p, {{cx, cy + d * 9}, {cx - 10, cy - d * 3}, {cx + 10, cy - d * 3}}, c);
        p.Line(cx - 10, cy - d * 8, cx + 10, cy - d * 8, 2, c);
    } else if (icon == "turn-left" || icon == "turn-right") {
        const double d = icon == "turn-left" ? -1 : 1;
        for (int a = 0; a < 24; ++a) {
            const double t0 = kPi * (1.1 + 0.8 * a / 24), t1 = kPi * (1.1 + 0.8 * (a + 1) / 24);
            // The arc passes over the top, and d mirrors it so that it starts on the side of the
            // turn, where the arrowhead is placed.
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
    // Pressed is a lighter, less see-through blue; size and frame stay the same, so the button
    // does not shift.
    RoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 5, down ? 0xF03A6EB0 : 0xE0183060);
    p.Fill(5, 2, p.W() - 5, 3, 0x70FFFFFF);
}

void Cloud(Picture& p, double cx, double cy) {
    p.Disc(cx - 6, cy + 1, 5, 0xFFC8CED8);
    p.Disc(cx + 1, cy - 3, 7, 0xFFD8DEE6);
    p.Disc(cx + 8, cy + 1, 5, 0xFFC8CED8);
    // Fills the space beneath the puffs down to cy + 6, where the side discs end, which gives the
    // cloud a flat base.
    p.Fill(static_cast<int>(cx) - 6, static_cast<int>(cy), static_cast<int>(cx) + 9, static_cast<int>(cy) + 6,
           0xFFC8CED8);
}

}  // namespace kvcontent::hud

namespace kvcontent {

// The points are passed on without conversion, so Pt has to stay this same pair type.
void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& points, uint32_t argb) {
    hud::Polygon(p, points, argb);
}

void FillRoundRect(Picture& p, int x0, int y0, int x1, int y1, double r, uint32_t argb) {
    hud::RoundRect(p, x0, y0, x1, y1, r, argb);
}

}  // namespace kvcontent
