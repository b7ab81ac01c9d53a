/*
 * Holds the parts of 2D drawing that need no particular back end: moving coordinates by the
 * translation, cutting them to the clip rectangle and breaking shapes into simpler calls.
 * DrawImage goes through DrawRegion, and DrawRect and the outline of FillTriangle go through
 * DrawLine; what survives the clipping is passed to the pure virtual _NoClip_NoTranslat methods or
 * to FillRect. The clip is stored with the translation already added, so changing the translation
 * later does not move it. SetImage has to come before SetClip, because it resets both translation
 * and clip.
 */
#include "system/Graphics.h"
#include <algorithm>
#include <cstdint>
#include "system/MutableImage.h"

// CLIP_ bits by transform number, read by TrimRegion. Numbers 4 to 7 carry CLIP_SWAP because they
// exchange the axes, and there the mirror bits do not read as plain mirrors: 4, a pure transpose,
// holds 6 (swap and vertical).
const unsigned char CGraphics::s_TransformClipBits[8] = {0, 2, 1, 3, 6, 4, 7, 5};

void CGraphics::SetImage(CMutableImage* image) {
    m_pImage = image;
    m_nTranslateX = m_nTranslateY = 0;
    ResetClip();
}

// The limits keep the clip inside the target image. A rectangle wholly outside ends with right at
// or below left (or bottom at or below top), which TrimRegion and ClipLine take as nothing to
// draw.
void CGraphics::SetClip(int x, int y, int w, int h) {
    int left = x + m_nTranslateX, top = y + m_nTranslateY;
    int right = left + w, bottom = top + h;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (m_pImage) {
        right = std::min(right, static_cast<int>(m_pImage->m_nWidth));
        bottom = std::min(bottom, static_cast<int>(m_pImage->m_nHeight));
    }
    m_nClipLeft = static_cast<short>(left);
    m_nClipTop = static_cast<short>(top);
    m_nClipRight = static_cast<short>(right);
    m_nClipBottom = static_cast<short>(bottom);
}

void CGraphics::ResetClip() {
    m_nClipLeft = m_nClipTop = 0;
    m_nClipRight = static_cast<short>(m_pImage ? m_pImage->m_nWidth : 0);
    m_nClipBottom = static_cast<short>(m_pImage ? m_pImage->m_nHeight : 0);
}

bool CGraphics::TrimRegion(int left, int top, int right, int bottom, int transform, int& sx, int& sy, int& w, int& h,
                           int& x, int& y) {
    if (transform < 0 || transform > 7) return false;
    int bits = s_TransformClipBits[transform];
    bool mirrorH = bits & CLIP_MIRROR_H, mirrorV = bits & CLIP_MIRROR_V;
    // Output size and which source extent and start each screen axis eats into.
    int& outW = (bits & CLIP_SWAP) ? h : w;
    // These are references, so a cut lands directly in the caller's source values: with swapped
    // axes, a cut along screen x shortens h and moves sy.
    int& outH = (bits & CLIP_SWAP) ? w : h;
    int& startX = (bits & CLIP_SWAP) ? sy : sx;  // source start moved by cuts along screen x
    int& startY = (bits & CLIP_SWAP) ? sx : sy;
    // Along screen x the source runs backwards for a horizontal mirror (or, swapped, for a vertical
    // one); along screen y for a vertical mirror (or, swapped, for the absence of a horizontal one).
    bool backX = (bits & CLIP_SWAP) ? !mirrorV : mirrorH;
    // With the table's bits the swapped cases come out as: 4 forwards on both axes, 5 backwards
    // along screen x, 6 backwards along screen y, 7 backwards along both.
    bool backY = (bits & CLIP_SWAP) ? mirrorH : mirrorV;
    // A cut moves the source start only on the side where the source begins. With left 0, x -10
    // and w 30, transform 0 gives x 0, w 20 and sx + 10; transform 2 gives x 0 and w 20 with sx
    // unchanged, as the lost columns are the last ones of the source.
    int d = left - x;
    if (d > 0) {
        x = left;
        outW -= d;
        if (!backX) startX += d;
    }
    d = x + outW - right;
    if (d > 0) {
        outW -= d;
        if (backX) startX += d;
    }
    d = top - y;
    if (d > 0) {
        y = top;
        outH -= d;
        if (!backY) startY += d;
    }
    d = y + outH - bottom;
    if (d > 0) {
        outH -= d;
        if (backY) startY += d;
    }
    return w >= 1 && h >= 1;
}

void CGraphics::DrawRegion(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                           unsigned int palette) {
    x += m_nTranslateX;
    y += m_nTranslateY;
    if (image && TrimRegion(m_nClipLeft, m_nClipTop, m_nClipRight, m_nClipBottom, transform, sx, sy, w, h, x, y))
        DrawRegion_NoClip_NoTranslat(image, sx, sy, w, h, transform, x, y, palette);
    // Runs even if nothing was drawn, so a tint meant for a clipped image does not reach the next
    // one.
    ImageDrawn();
}

void CGraphics::DrawImage(CImage* image, int x, int y, int anchor) {
    if (!image) return;
    int w = image->m_nWidth, h = image->m_nHeight;
    // If both bits of an axis are set, centring wins. ANCHOR_HCENTER | ANCHOR_VCENTER with a 101 x
    // 50 image at (240, 160) draws from (190, 135).
    if (anchor & ANCHOR_HCENTER)
        x -= w >> 1;
    else if (anchor & ANCHOR_RIGHT)
        x -= w;
    if (anchor & ANCHOR_VCENTER)
        y -= h >> 1;
    else if (anchor & ANCHOR_BOTTOM)
        y -= h;
    DrawRegion(image, 0, 0, w, h, 0, x, y, 0);
}

// The lines lie on columns x and x + w and on rows y and y + h, so the frame spans w + 1 by h + 1
// pixels.
void CGraphics::DrawRect(int x, int y, int w, int h) {
    DrawLine(x, y, x + w, y);
    DrawLine(x, y + h, x + w, y + h);
    DrawLine(x, y, x, y + h);
    // One longer, so that the corner (x + w, y + h) is covered even if a line leaves out its end
    // point.
    DrawLine(x + w, y, x + w, y + h + 1);
}

// Bits for a rectangle at the origin: 1 above, 2 below, 4 right, 8 left, 0 inside. (-1, h) gives
// 10.
int CGraphics::findRegion(int x, int y, int w, int h) {
    int code = 0;
    if (y < 0)
        code |= 1;
    else if (y >= h)
        code |= 2;
    if (x >= w)
        code |= 4;
    else if (x < 0)
        code |= 8;
    return code;
}

// Works relative to the clip's corner, with 64-bit products so that long lines do not overflow.
// The arguments are written only on success.
bool CGraphics::ClipLine(int& x1, int& y1, int& x2, int& y2) const {
    int w = m_nClipRight - m_nClipLeft, h = m_nClipBottom - m_nClipTop;
    if (w < 1 || h < 1) return false;
    int64_t ax = x1 - m_nClipLeft, ay = y1 - m_nClipTop, bx = x2 - m_nClipLeft, by = y2 - m_nClipTop;
    auto region = [&](int64_t x, int64_t y) {
        int code = 0;
        if (y < 0)
            code |= 1;
        else if (y >= h)
            code |= 2;
        if (x >= w)
            code |= 4;
        else if (x < 0)
            code |= 8;
        return code;
    };
    int c1 = region(ax, ay), c2 = region(bx, by);
    // Each move clears a bit for good; the cap guards against truncation bouncing a point between edges.
    for (int guard = 0; (c1 | c2) != 0; ++guard) {
        // A shared bit means both ends lie beyond the same edge. Past this test the other end is
        // on the inner side of the edge being cut, so the divisors below cannot be zero.
        if ((c1 & c2) != 0 || guard > 8) return false;
        int c = c1 ? c1 : c2;
        int64_t nx, ny;
        if (c & 1) {
            ny = 0;
            nx = ax + (bx - ax) * (0 - ay) / (by - ay);
        } else if (c & 2) {
            ny = h - 1;
            nx = ax + (bx - ax) * (h - 1 - ay) / (by - ay);
        } else if (c & 4) {
            nx = w - 1;
            ny = ay + (by - ay) * (w - 1 - ax) / (bx - ax);
        } else {
            // With the clip starting at (0, 0), a line from (-10, 10) to (30, 50) gets its start
            // moved to x 0, y 10 + 40 * 10 / 40 = 20.
            nx = 0;
            ny = ay + (by - ay) * (0 - ax) / (bx - ax);
        }
        if (c == c1) {
            ax = nx;
            ay = ny;
            c1 = region(ax, ay);
        } else {
            bx = nx;
            by = ny;
            c2 = region(bx, by);
        }
    }
    x1 = static_cast<int>(ax) + m_nClipLeft;
    y1 = static_cast<int>(ay) + m_nClipTop;
    x2 = static_cast<int>(bx) + m_nClipLeft;
    y2 = static_cast<int>(by) + m_nClipTop;
    return true;
}

void CGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    x1 += m_nTranslateX;
    x2 += m_nTranslateX;
    y1 += m_nTranslateY;
    y2 += m_nTranslateY;
    if (ClipLine(x1, y1, x2, y2)) DrawLine_NoClip_NoTranslat(x1, y1, x2, y2);
}

// ceil(n / d) for d > 0.
static int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// Fills each row between its outermost edge crossings, then draws the outline to cover border
// pixels that the half-open spans leave out. A triangle without height, or outside the clip's
// rows, returns before the outline too.
void CGraphics::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    int px[3] = {x1 + m_nTranslateX, x2 + m_nTranslateX, x3 + m_nTranslateX};
    int py[3] = {y1 + m_nTranslateY, y2 + m_nTranslateY, y3 + m_nTranslateY};
    int yTop = std::min({py[0], py[1], py[2]}), yBottom = std::max({py[0], py[1], py[2]});
    int first = std::max(yTop, static_cast<int>(m_nClipTop));
    int last = std::min(yBottom, static_cast<int>(m_nClipBottom));  // exclusive
    // Any number of rows is filled: a triangle as tall as the screen is drawn too.
    if (last - first < 1) return;
    for (int y = first; y < last; ++y) {
        int left = 0, right = 0;
        bool any = false;
        for (int e = 0; e < 3; ++e) {
            int a = e, b = (e + 1) % 3;
            if (py[a] > py[b]) std::swap(a, b);
            // Horizontal edges fail this test as well, which keeps dy above zero.
            if (!(py[a] <= y && y < py[b])) continue;  // the lower end belongs to the next edge
            int64_t dx = px[b] - px[a], dy = py[b] - py[a];
            // For (0, 0), (10, 0), (0, 10), row 5 is crossed at 0 and 5, so columns 0 to 4 are
            // filled.
            int x = static_cast<int>(px[a] + CeilDiv(dx * (y - py[a]), dy));
            if (!any) left = right = x;
            left = std::min(left, x);
            right = std::max(right, x);
            any = true;
        }
        // The crossings include the translation; it is taken off because FillRect is handed
        // untranslated coordinates here.
        if (any && right > left) FillRect(left - m_nTranslateX, y - m_nTranslateY, right - left, 1);
    }
    DrawLine(x1, y1, x2, y2);
    DrawLine(x2, y2, x3, y3);
    DrawLine(x3, y3, x1, y1);
}
