/*
 * Copies rectangles of pixels onto a 16-bit 5-6-5 surface, with one routine for each mix of source
 * format and effect: colour key, constant opacity, brightness, mask or per-pixel alpha. The source
 * is read forward row by row, and the byte steps in BlitParam alone decide where pixels land, so
 * the same loops serve plain and transformed drawing. Most routines hand a small per-pixel
 * function to Walk, which does the stepping. Nothing is clipped here, so the caller's rectangle
 * must already fit both images and any mask.
 */
#include "system/Blitter.h"
#include <cstring>

// Copying through memcpy puts no alignment demand on the pointer and breaks no aliasing rule.
static inline uint16_t Load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
static inline void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
static inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Moves each channel from d towards s by a/256. For a from 0 to 256 the result stays between the
// two, so no channel spills into its neighbour and no clamp is needed. 0 keeps d and 256 gives
// exactly s, while 255 takes a channel from 0 towards 31 only as far as 30.
static inline uint16_t Mix(int dr, int dg, int db, int sr, int sg, int sb, int a) {
    int r = dr + (((sr - dr) * a) >> 8), g = dg + (((sg - dg) * a) >> 8), b = db + (((sb - db) * a) >> 8);
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

uint16_t Blend565(uint16_t d, uint16_t s, int opacity) {
    return Mix(d >> 11, (d >> 5) & 0x3F, d & 0x1F, s >> 11, (s >> 5) & 0x3F, s & 0x1F, opacity);
}

// Keeps the top 5, 6 and 5 bits of the 8-bit channels. The alpha in the top byte is ignored, so
// callers pass it in through opacity.
uint16_t BlendArgb565(uint16_t d, uint32_t s, int opacity) {
    return Mix(d >> 11, (d >> 5) & 0x3F, d & 0x1F, (s >> 19) & 0x1F, (s >> 10) & 0x3F, (s >> 3) & 0x1F, opacity);
}

uint16_t Brighten565(uint16_t c, int b) {
    // Red and blue are doubled so that all three channels share the range 0 to 63.
    int ch[3] = {(c >> 11) << 1, (c >> 5) & 0x3F, (c & 0x1F) << 1};
    for (int& v : ch) {
        // A positive b covers b/16 of the distance to 63, a negative one the same share of the
        // distance to 0. Red 10 becomes 20 here; b = 8 gives 20 + 43 * 8 / 16 = 41, stored as 20,
        // and b = -8 gives 10, stored as 5. The clamps matter once b passes 16 either way.
        v += b > 0 ? (63 - v) * b / 16 : v * b / 16;
        if (v < 0) v = 0;
        if (v > 63) v = 63;
    }
    return static_cast<uint16_t>((ch[0] >> 1) << 11 | ch[1] << 5 | (ch[2] >> 1));
}

// Walks the region; put(dst, src) writes one pixel. srcBytes is the source pixel size.
template <int srcBytes, typename Put>
static inline void Walk(uint8_t* dst, const uint8_t* src, const BlitParam& p, Put put) {
    for (int row = 0; row < p.height; ++row) {
        uint8_t* d = dst;
        const uint8_t* s = src;
        for (int i = 0; i < p.width; ++i) {
            put(d, s);
            d += p.dstPixelStep;
            s += srcBytes;
        }
        // Rows advance from the start of the previous row, not from where its pixels ended, so
        // both row steps are full distances.
        dst += p.dstRowStep;
        src += p.srcPitch;
    }
}

void BlitD16S8P(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    const uint16_t* pal = p.palette;
    const int step = p.dstPixelStep;
    for (int row = 0; row < p.height; ++row) {
        uint8_t* d = dst;
        const uint8_t* s = src;
        int i = 0;
        // Four pixels a turn, then the rest singly: a width of 10 takes two turns and two single
        // pixels.
        for (; i + 4 <= p.width; i += 4, s += 4, d += 4 * step) {
            Store16(d, pal[s[0]]);
            Store16(d + step, pal[s[1]]);
            Store16(d + 2 * step, pal[s[2]]);
            Store16(d + 3 * step, pal[s[3]]);
        }
        for (; i < p.width; ++i, ++s, d += step) Store16(d, pal[*s]);
        dst += p.dstRowStep;
        src += p.srcPitch;
    }
}

void BlitD16S8PK(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    if (p.brightness != 0) {
        BlitD16S8PB(dst, src, p);
        return;
    }
    const uint16_t key = static_cast<uint16_t>(p.colorKey);
    Walk<1>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        // The key is compared with the palette's colour, not the index, so every index holding
        // that colour is transparent.
        uint16_t c = p.palette[*s];
        if (c != key) Store16(d, c);
    });
}

void BlitD16S8PB(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    const uint16_t key = static_cast<uint16_t>(p.colorKey);
    Walk<1>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        uint16_t c = p.palette[*s];
        // The key test used the colour before brightening, so a pixel that only becomes the key
        // colour by brightening is still drawn.
        if (c != key) Store16(d, Brighten565(c, p.brightness));
    });
}

void BlitD16S8PO(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    Walk<1>(dst, src, p,
            [&](uint8_t* d, const uint8_t* s) { Store16(d, Blend565(Load16(d), p.palette[*s], p.opacity)); });
}

void BlitD16S8PKO(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    const uint16_t key = static_cast<uint16_t>(p.colorKey);
    Walk<1>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        uint16_t c = p.palette[*s];
        if (c != key) Store16(d, Blend565(Load16(d), c, p.opacity));
    });
}

void BlitD16S8A(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    // The lambda captures this function's src, which stays at the first pixel while Walk advances
    // its own copy. So s - src is the offset from the start of the region, and the mask must begin
    // at the same pixel and have the same row pitch as the source.
    const uint8_t* mask = p.mask;
    Walk<1>(dst, src, p,
            [&](uint8_t* d, const uint8_t* s) { Store16(d, Blend565(Load16(d), p.palette[*s], mask[s - src])); });
}

void BlitD16S8AB(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    const uint8_t* mask = p.mask;
    Walk<1>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        // Brightening comes before the blend, so it affects the sprite's colour and not the
        // background showing through.
        Store16(d, Blend565(Load16(d), Brighten565(p.palette[*s], p.brightness), mask[s - src]));
    });
}

void BlitD16S32A(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    Walk<4>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        uint32_t v = Load32(s);
        Store16(d, BlendArgb565(Load16(d), v, static_cast<int>(v >> 24)));
    });
}

void BlitD16S32AO(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    Walk<4>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        uint32_t v = Load32(s);
        // Both factors scale the blend: opacity 128 with alpha 255 gives 32640 >> 8 = 127, and
        // opacity 256 leaves the alpha unchanged.
        Store16(d, BlendArgb565(Load16(d), v, (p.opacity * static_cast<int>(v >> 24)) >> 8));
    });
}

void BlitD16S16(uint8_t* dst, const uint8_t* src, const BlitParam& p) { BlitD16S16In2Byte(dst, src, p); }

void BlitD16S16In2Byte(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    // This path needs a width of zero or more, because the cast to size_t would make a negative
    // one huge, and source and destination rows that do not overlap.
    if (p.dstPixelStep == 2) {
        // Untransformed rows are straight copies.
        for (int row = 0; row < p.height; ++row, dst += p.dstRowStep, src += p.srcPitch)
            std::memcpy(dst, src, static_cast<size_t>(p.width) * 2);
        return;
    }
    Walk<2>(dst, src, p, [](uint8_t* d, const uint8_t* s) { std::memcpy(d, s, 2); });
}

void BlitD16S16K(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    const uint16_t key = static_cast<uint16_t>(p.colorKey);
    Walk<2>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        uint16_t c = Load16(s);
        if (c != key) Store16(d, c);
    });
}

void BlitD16S16O(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    Walk<2>(dst, src, p, [&](uint8_t* d, const uint8_t* s) { Store16(d, Blend565(Load16(d), Load16(s), p.opacity)); });
}

void BlitD16S16KO(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    const uint16_t key = static_cast<uint16_t>(p.colorKey);
    Walk<2>(dst, src, p, [&](uint8_t* d, const uint8_t* s) {
        uint16_t c = Load16(s);
        if (c != key) Store16(d, Blend565(Load16(d), c, p.opacity));
    });
}

void BlitD16S16A(uint8_t* dst, const uint8_t* src, const BlitParam& p) {
    Walk<2>(dst, src, p, [](uint8_t* d, const uint8_t* s) {
        uint16_t v = Load16(s), c = Load16(d);
        int a = v & 0xF;
        // The source holds four bits each of red, green, blue and alpha, from the top down.
        // Doubling or quadrupling brings colours to 5-6-5 scale, so a full 15 becomes 30, 60 and
        // 30.
        int sr = ((v >> 12) & 0xF) * 2, sg = ((v >> 8) & 0xF) * 4, sb = ((v >> 4) & 0xF) * 2;
        int dr = c >> 11, dg = (c >> 5) & 0x3F, db = c & 0x1F;
        // Dividing by 15 makes alpha 15 replace the destination exactly and 0 keep it. Red 30 over
        // 0 with alpha 5 gives 30 * 5 / 15 = 10.
        int r = dr + (sr - dr) * a / 15, g = dg + (sg - dg) * a / 15, b = db + (sb - db) * a / 15;
        Store16(d, static_cast<uint16_t>(r << 11 | g << 5 | b));
    });
}
