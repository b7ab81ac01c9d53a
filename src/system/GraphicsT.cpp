/*
 * Rasterises shapes, image regions and textured spans by writing 16-bit pixels straight into
 * m_pImage. Until a target is attached the pointer is null and the bounds tests make drawing do
 * nothing. m_nColor supplies the colour of shapes and, in its top byte, the opacity of images, so
 * it must be set before a draw. Rectangles, circles and arcs add the translation; SetPixel,
 * FillHLineT, regions and lines take target coordinates. Regions pick a blit function from a
 * table, while spans blend pixel by pixel here.
 */
#include "system/GraphicsT.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "system/IndexedImage.h"
#include "system/MutableImage.h"

CGraphicsT<unsigned short, 16>::CGraphicsT() {
    m_pImage = nullptr;
    m_nClipLeft = m_nClipTop = m_nClipRight = m_nClipBottom = 0;
    m_nTranslateX = m_nTranslateY = 0;
    m_nColor = 0xFF000000u;
    // Rows follow the MODE_ enum and columns the SRC_ enum, so a change of order in either must be
    // repeated here. The 32-bit column has the same function for plain and keyed.
    const BlitFn table[4][3] = {
        {BlitD16S8P, BlitD16S32A, BlitD16S16},
        {BlitD16S8PK, BlitD16S32A, BlitD16S16K},
        {BlitD16S8PO, BlitD16S32AO, BlitD16S16O},
        {BlitD16S8PKO, BlitD16S32AO, BlitD16S16KO},
    };
    std::memcpy(m_pBlitters, table, sizeof table);
}

// Keeps the top 5, 6 and 5 bits of red, green and blue and drops alpha: 0xFFFF8040 becomes 0xFC08.
unsigned int CGraphicsT<unsigned short, 16>::ToNativeColor(unsigned int argb) {
    return ((argb >> 8) & 0xF800) | ((argb >> 5) & 0x7E0) | ((argb >> 3) & 0x1F);
}

// The lost low bits come back as zero, so 0xFC08 gives 0xF88040 and white gives 0xF8FCF8.
unsigned int CGraphicsT<unsigned short, 16>::ToRGB24Color(unsigned int c) {
    return ((c & 0xF800) << 8) | ((c & 0x7E0) << 5) | ((c & 0x1F) << 3);
}

// The pitch counts bytes, hence the byte pointer for the row offset. Nothing is checked here:
// callers must have established that the image exists and the row lies inside it.
unsigned short* CGraphicsT<unsigned short, 16>::Row(int y) const {
    return reinterpret_cast<unsigned short*>(static_cast<unsigned char*>(m_pImage->m_pPixels) +
                                             static_cast<size_t>(y) * m_pImage->m_nPitch);
}

bool CGraphicsT<unsigned short, 16>::InTarget(int x, int y) const {
    return m_pImage && m_pImage->m_pPixels && m_pImage->m_nBitsPerPixel == 16 && x >= 0 && y >= 0 &&
           x < m_pImage->m_nWidth && y < m_pImage->m_nHeight;
}

// Expects a native 565 colour and a position with the translation already added, as DrawCircle and
// DrawArc pass them.
void CGraphicsT<unsigned short, 16>::SetPixel(int x, int y, unsigned int colour) {
    if (x < m_nClipLeft || x >= m_nClipRight || y < m_nClipTop || y >= m_nClipBottom || !InTarget(x, y)) return;
    Row(y)[x] = static_cast<unsigned short>(colour);
}

void CGraphicsT<unsigned short, 16>::DrawRegion_NoClip_NoTranslat(CImage* image, int sx, int sy, int w, int h,
                                                                  int transform, int x, int y, unsigned int palette) {
    if (!image || !image->m_pPixels || w < 1 || h < 1 || transform < 0 || transform > 7) return;
    // A region outside its image or an output outside the target reads or writes nothing.
    if (sx < 0 || sy < 0 || sx + w > image->m_nWidth || sy + h > image->m_nHeight) return;
    // Transforms 4 to 7 exchange the axes, so a 3 x 2 region covers 2 x 3 pixels.
    int ow = transform >= 4 ? h : w, oh = transform >= 4 ? w : h;
    // The output is a rectangle, so two opposite corners inside the target prove that all of it
    // is.
    if (!InTarget(x, y) || !InTarget(x + ow - 1, y + oh - 1)) return;

    const int P = m_pImage->m_nPitch;
    // The source is walked in its normal order and the transform lives only in the start pixel and
    // two byte steps. For transform 5 with w = 3, h = 2 at x = 10, the start is column 11, a pixel
    // step goes one row down and a row step one column left: a clockwise quarter turn.
    int startX = x, startY = y, pixelStep = 2, rowStep = P;
    switch (transform) {
        case 0: break;
        case 1: startY = y + h - 1, rowStep = -P; break;
        case 2: startX = x + w - 1, pixelStep = -2; break;
        case 3: startX = x + w - 1, startY = y + h - 1, pixelStep = -2, rowStep = -P; break;
        case 4: pixelStep = P, rowStep = 2; break;
        case 5: startX = x + h - 1, pixelStep = P, rowStep = -2; break;
        case 6: startY = y + w - 1, pixelStep = -P, rowStep = 2; break;
        case 7: startX = x + h - 1, startY = y + w - 1, pixelStep = -P, rowStep = -2; break;
    }
    uint8_t* dst = reinterpret_cast<uint8_t*>(Row(startY) + startX);

    BlitParam p;
    p.width = static_cast<uint16_t>(w);
    p.height = static_cast<uint16_t>(h);
    int alpha = static_cast<int>(m_nColor >> 24);
    p.opacity = static_cast<uint16_t>(alpha);
    p.srcPitch = image->m_nPitch;
    p.dstPixelStep = pixelStep;
    p.dstRowStep = rowStep;
    p.palette = nullptr;
    p.mask = nullptr;
    p.colorKey = image->m_nColorKey;
    p.brightness = m_nBrightness;
    // The two flags combine into the table row: a keyed image at alpha 128 gives 1 | 2 =
    // MODE_KEYED_OPACITY. Alpha 255 leaves the opacity bit out.
    int mode = (image->IsKeyed() ? MODE_KEYED : MODE_PLAIN) | (alpha < 255 ? MODE_OPACITY : 0);

    const uint8_t* src = static_cast<const uint8_t*>(image->m_pPixels);
    BlitFn fn = nullptr;
    if (image->m_nKind == CImage::KIND_INDEXED) {
        CIndexedImage* indexed = dynamic_cast<CIndexedImage*>(image);
        if (!indexed || image->m_nBitsPerPixel != 8) return;
        p.palette = indexed->GetPalette(palette);
        // A palette number past the image's count draws nothing.
        if (!p.palette) return;
        src += static_cast<size_t>(sy) * image->m_nPitch + sx;
        // The mask shares the pitch and offset of the indices. A masked image bypasses the table,
        // so here brightness and not the mode selects the function.
        if (indexed->m_pMask) {
            p.mask = indexed->m_pMask + static_cast<size_t>(sy) * image->m_nPitch + sx;
            fn = m_nBrightness ? BlitD16S8AB : BlitD16S8A;
        } else {
            fn = m_pBlitters[mode][SRC_8];
        }
    } else if (image->m_nKind == CImage::KIND_RGB || image->m_nKind == CImage::KIND_MUTABLE) {
        if (image->m_nBitsPerPixel == 32) {
            src += static_cast<size_t>(sy) * image->m_nPitch + sx * 4;
            fn = m_pBlitters[mode][SRC_32];
        } else if (image->m_nBitsPerPixel == 16) {
            src += static_cast<size_t>(sy) * image->m_nPitch + sx * 2;
            // A 16-bit image with alpha takes its own function whatever the mode.
            fn = image->m_bAlpha ? BlitD16S16A : m_pBlitters[mode][SRC_16];
        }
    }
    // Depths with no matching branch leave fn null and the target untouched.
    if (fn) fn(dst, src, p);
}

void CGraphicsT<unsigned short, 16>::FillRect16(int x, int y, int w, int h, unsigned short colour) {
    // Puts the colour in both halves, 0xF81F becoming 0xF81FF81F, so byte order does not matter.
    uint32_t pair = static_cast<uint32_t>(colour) * 0x10001u;
    for (int j = 0; j < h; ++j) {
        unsigned short* row = Row(y + j) + x;
        // Tested for each row because a pitch that is not a multiple of 4 changes the alignment
        // from row to row.
        if ((reinterpret_cast<uintptr_t>(row) & 3) == 0 && (w & 1) == 0) {
            // Two pixels per store.
            for (int i = 0; i < w; i += 2) std::memcpy(row + i, &pair, 4);
        } else {
            for (int i = 0; i < w; ++i) row[i] = colour;
        }
    }
}

void CGraphicsT<unsigned short, 16>::FillRectARGB16(int x, int y, int w, int h, unsigned int argb) {
    int a = static_cast<int>(argb >> 24), keep = 256 - a;
    // Scales by a / 256 and reduces to 5 or 6 bits in one division: 2048 is 256 * 8 and 1024 is
    // 256 * 4. With a = 128, red 255 adds 15, and a target red of 31 keeps 15, giving 30. Rounding
    // down both parts holds the sums within 31 and 63, so no channel carries into its neighbour.
    int addR = static_cast<int>((argb >> 16) & 0xFF) * a / 2048, addG = static_cast<int>((argb >> 8) & 0xFF) * a / 1024,
        addB = static_cast<int>(argb & 0xFF) * a / 2048;
    for (int j = 0; j < h; ++j) {
        unsigned short* row = Row(y + j) + x;
        for (int i = 0; i < w; ++i) {
            int d = row[i];
            int r = ((d >> 11) * keep >> 8) + addR, g = (((d >> 5) & 0x3F) * keep >> 8) + addG,
                b = ((d & 0x1F) * keep >> 8) + addB;
            row[i] = static_cast<unsigned short>(r << 11 | g << 5 | b);
        }
    }
}

void CGraphicsT<unsigned short, 16>::FillRect(int x, int y, int w, int h) {
    x += m_nTranslateX;
    y += m_nTranslateY;
    // Right and bottom are exclusive: x = 10, w = 20 with a clip right of 25 fills columns 10 to
    // 24.
    int left = std::max(x, static_cast<int>(m_nClipLeft)), top = std::max(y, static_cast<int>(m_nClipTop));
    int right = std::min(x + w, static_cast<int>(m_nClipRight)),
        bottom = std::min(y + h, static_cast<int>(m_nClipBottom));
    // The clip rectangle must lie within the target where the fill reaches it; a fill that still
    // sticks out is dropped whole, not trimmed.
    if (right - left < 1 || bottom - top < 1 || !InTarget(left, top) || !InTarget(right - 1, bottom - 1)) return;
    if ((m_nColor >> 24) == 0xFF)
        FillRect16(left, top, right - left, bottom - top, static_cast<unsigned short>(ToNativeColor(m_nColor)));
    else
        FillRectARGB16(left, top, right - left, bottom - top, m_nColor);
}

void CGraphicsT<unsigned short, 16>::DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) {
    // Lines have no blended form, so a colour that is not fully opaque draws nothing.
    if ((m_nColor >> 24) != 0xFF) return;
    unsigned short c = static_cast<unsigned short>(ToNativeColor(m_nColor));
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    // Bresenham's algorithm with one error term for all directions; dy is kept negative for this.
    // From (0,0) to (3,1) it plots (0,0), (1,0), (2,1) and (3,1).
    int err = dx + dy;
    for (;;) {
        // Tested per pixel, so a line may start or end outside the target and its inner part still
        // appears.
        if (InTarget(x1, y1)) Row(y1)[x1] = c;
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += stepY;
        }
    }
}

void CGraphicsT<unsigned short, 16>::DrawCircle(int cx, int cy, int r) {
    cx += m_nTranslateX;
    cy += m_nTranslateY;
    unsigned int c = ToNativeColor(m_nColor);
    // Midpoint circle: one eighth is computed from the top to the diagonal and mirrored eight
    // ways. Radius 3 gives the offsets (0,3), (1,3) and (2,2). A negative radius never enters the
    // loop.
    int x = 0, y = r, d = 1 - r;
    while (x <= y) {
        const int pts[8][2] = {{cx + x, cy + y}, {cx - x, cy + y}, {cx + x, cy - y}, {cx - x, cy - y},
                               {cx + y, cy + x}, {cx - y, cy + x}, {cx + y, cy - x}, {cx - y, cy - x}};
        for (const auto& p : pts) SetPixel(p[0], p[1], c);
        if (d < 0)
            d += 2 * x + 3;
        else
            d += 2 * (x - y--) + 5;
        ++x;
    }
}

void CGraphicsT<unsigned short, 16>::HSpan(int x1, int x2, int y, unsigned short colour) {
    if (!m_pImage || !m_pImage->m_pPixels || m_pImage->m_nBitsPerPixel != 16 || y < 0 || y >= m_pImage->m_nHeight)
        return;
    // Both ends are inclusive, and the limits are those of the image, not of the clip rectangle. A
    // span wholly outside leaves x1 above x2 and writes nothing.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_pImage->m_nWidth - 1);
    unsigned short* row = Row(y);
    for (int x = x1; x <= x2; ++x) row[x] = colour;
}

void CGraphicsT<unsigned short, 16>::FillCircle(int cx, int cy, int r) {
    cx += m_nTranslateX;
    cy += m_nTranslateY;
    unsigned short c = static_cast<unsigned short>(ToNativeColor(m_nColor));
    int x = 0, y = r, d = 1 - r;
    while (x <= y) {
        // Same walk as DrawCircle, joining mirrored points into spans. Some rows are written more
        // than once, which is harmless only because the colour is stored and not blended.
        HSpan(cx - x, cx + x, cy + y, c);
        HSpan(cx - x, cx + x, cy - y, c);
        HSpan(cx - y, cx + y, cy + x, c);
        HSpan(cx - y, cx + y, cy - x, c);
        if (d < 0)
            d += 2 * x + 3;
        else
            d += 2 * (x - y--) + 5;
        ++x;
    }
}

// The circle's eight-way pattern stretched to a vertical extent a and a horizontal extent b.
void CGraphicsT<unsigned short, 16>::DrawArc(int cx, int cy, int a, int b) {
    // a is the divisor below, so it must be positive; b may be 0, which collapses the shape to a
    // vertical line.
    if (a <= 0 || b < 0) return;
    cx += m_nTranslateX;
    cy += m_nTranslateY;
    unsigned int c = ToNativeColor(m_nColor);
    int x = 0, y = a, d = 1 - a;
    while (x <= y) {
        // Only horizontal offsets are scaled. With a = 10 and b = 20 the circle offset (6,8)
        // becomes (12,8), and its mirror (8,6) becomes (16,6).
        int xb = x * b / a, yb = y * b / a;
        const int pts[8][2] = {{cx + xb, cy + y}, {cx - xb, cy + y}, {cx + xb, cy - y}, {cx - xb, cy - y},
                               {cx + yb, cy + x}, {cx - yb, cy + x}, {cx + yb, cy - x}, {cx - yb, cy - x}};
        for (const auto& p : pts) SetPixel(p[0], p[1], c);
        if (d < 0)
            d += 2 * x + 3;
        else
            d += 2 * (x - y--) + 5;
        ++x;
    }
}

void CGraphicsT<unsigned short, 16>::FillHLineT(int u, int du, int v, int dv, CImage* image, int y, int x, int count,
                                                unsigned int palette) {
    if (!image || !image->m_pPixels || image->m_nWidth == 0 || image->m_nHeight == 0) return;
    // Column 0 stands in for the whole row here; x is tested per pixel in the loop.
    if (y < m_nClipTop || y >= m_nClipBottom || !InTarget(0, y)) return;
    CIndexedImage* indexed = image->m_nKind == CImage::KIND_INDEXED ? dynamic_cast<CIndexedImage*>(image) : nullptr;
    const unsigned short* pal = indexed ? indexed->GetPalette(palette) : nullptr;
    bool is32 = !indexed && image->m_nBitsPerPixel == 32;
    if (!pal && !is32) return;
    int alpha = static_cast<int>(m_nColor >> 24);
    bool wrap = image->m_nSizeCode != 255;
    int bytes = indexed ? 1 : 4;
    // The size code holds log2 of the pitch in bytes, so the width is divided by the texel size: a
    // 32-bit image with pitch 256 wraps at 64 texels.
    int wrapW = wrap ? (1 << (image->m_nSizeCode & 15)) / bytes : 0, wrapH = wrap ? 1 << (image->m_nSizeCode >> 4) : 0;
    unsigned short* row = Row(y);
    const uint8_t* pixels = static_cast<const uint8_t*>(image->m_pPixels);
    for (int i = 0; i < count; ++i, ++x, u += du, v += dv) {
        // Skipped pixels still advance u and v in the loop header, which keeps the texture in
        // place when the left part is clipped.
        if (x < m_nClipLeft || x >= m_nClipRight || x >= m_pImage->m_nWidth || x < 0) continue;
        // u and v carry 12 fraction bits. With a wrap width of 64, u = 70 << 12 reads texel 6.
        int tu = u >> 12, tv = v >> 12;
        if (wrap && wrapW > 0) {
            tu &= wrapW - 1;
            tv &= wrapH - 1;
        }
        // Without wrapping this repeats the edge texels; with it, it still bounds the read when
        // the pitch is wider than the image.
        tu = std::min(std::max(tu, 0), image->m_nWidth - 1);
        tv = std::min(std::max(tv, 0), image->m_nHeight - 1);
        const uint8_t* s = pixels + static_cast<size_t>(tv) * image->m_nPitch + tu * bytes;
        if (pal) {
            unsigned short c = pal[*s];
            // The key is compared with the palette colour, not the index, and whether or not the
            // image is flagged as keyed.
            if (c == static_cast<unsigned short>(image->m_nColorKey)) continue;
            row[x] = alpha < 255 ? Blend565(row[x], c, alpha) : c;
        } else {
            uint32_t w;
            std::memcpy(&w, s, 4);
            int a = static_cast<int>(w >> 24);
            // Skipped at 255 because 255 * 255 >> 8 is 254, which would make opaque texels
            // slightly transparent.
            if (alpha < 255) a = alpha * a >> 8;
            row[x] = BlendArgb565(row[x], w, a);
        }
    }
}
