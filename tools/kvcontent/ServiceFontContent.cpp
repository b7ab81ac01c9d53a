// The community service's fourteen fonts: "font1" to "font14" in QML_font.pak, each a sprite whose
// frame 0 holds 219 glyph modules (printable ASCII from module 0, the Latin letters of the service's
// five languages from 161, the missing-glyph box 160), all drawn from the one shared image "font.gtx"
// of res.pak (the image manager's file 0). Rasterised from DejaVu Sans; white glyphs with alpha, so
// that the colour a font draws with tints them. Fonts with a negative character spacing have wider
// modules with an outline in the extra room, as the spacing takes it back.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include "ContentBuilder.h"
#include "GtxWriter.h"
#include "Picture.h"
#include "SpriteWriter.h"

namespace kvcontent {
namespace {

enum { FONT_COUNT = 14, MODULES = 219, MISSING = 160, ATLAS_WIDTH = 1024, DASH_FRAME = 13 };

struct ServiceFont {
    int pixels;
    bool bold;
    int spacing;  // the host's character spacing of this font (CQMLive::szFontCharSpace)
};
// clang-format off
const ServiceFont kFonts[FONT_COUNT] = {
    {13, true, -6}, {17, true, 0}, {12, true, -5}, {13, false, 1}, {15, true, 0}, {12, false, 0}, {12, false, 0},
    {13, true, -6}, {11, true, 0}, {11, true, -5}, {22, true, 0}, {10, false, 0}, {15, false, 0}, {11, false, 0},
};
// clang-format on

// The character each module above 127 shows (the font's Latin-1 table read backwards).
std::map<int, unsigned long> ExtraGlyphs() {
    // clang-format off
    static const int kLatin1[][2] = {
        {161, 212}, {163, 214}, {165, 215}, {176, 218}, {191, 209}, {192, 161}, {193, 162}, {194, 163},
        {195, 164}, {196, 165}, {199, 210}, {200, 166}, {201, 167}, {202, 168}, {203, 169}, {204, 170},
        {205, 171}, {206, 172}, {207, 173}, {209, 183}, {210, 174}, {211, 175}, {212, 176}, {213, 177},
        {214, 178}, {217, 179}, {218, 180}, {219, 181}, {220, 182}, {223, 207}, {224, 184}, {225, 185},
        {226, 186}, {227, 187}, {228, 188}, {231, 211}, {232, 189}, {233, 190}, {234, 191}, {235, 192},
        {236, 193}, {237, 194}, {238, 195}, {239, 196}, {241, 206}, {242, 197}, {243, 198}, {244, 199},
        {245, 200}, {246, 201}, {249, 202}, {250, 203}, {251, 204}, {252, 205},
    };
    // clang-format on
    std::map<int, unsigned long> glyphs;
    for (const auto& e : kLatin1) glyphs[e[1]] = static_cast<unsigned long>(e[0]);
    glyphs[213] = 0x20AC;  // the euro sign (also drawn for the currency sign)
    glyphs[216] = 0x2122;
    glyphs[217] = 0x2022;
    return glyphs;
}

struct Glyph {
    int w = 0, h = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> alpha;
};

Glyph Render(FT_Face face, unsigned long cp) {
    Glyph g;
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.w = static_cast<int>(bm.width);
    g.h = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    g.alpha.resize(static_cast<size_t>(g.w) * g.h);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) g.alpha[static_cast<size_t>(y) * g.w + x] = bm.buffer[y * bm.pitch + x];
    return g;
}

// One module's picture: the glyph with its pen at (pad, ascent), an outline round it when asked.
Picture GlyphPicture(const Glyph& g, int width, int height, int pad, int ascent, bool outline) {
    Picture p(width, height, 0x00FFFFFF);
    auto at = [&](int x, int y) -> int {
        const int gx = x - pad - g.left, gy = y - (ascent - g.top);
        if (gx < 0 || gy < 0 || gx >= g.w || gy >= g.h) return 0;
        return g.alpha[static_cast<size_t>(gy) * g.w + gx];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int ring = 0;
            if (outline)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) ring = std::max(ring, at(x + dx, y + dy));
            const int a = at(x, y);
            if (ring > a) p.Blend(x, y, 0xFF102030, ring);
            if (a) p.Blend(x, y, 0xFFFFFFFF, a);
        }
    return p;
}

// The missing glyph: a hollow box the height of a capital.
Picture MissingPicture(int width, int height, int pad, int ascent, int capital) {
    Picture p(width, height, 0x00FFFFFF);
    const int w = std::max(3, width - 2 * pad - 2), x0 = pad, y0 = ascent - capital;
    for (int x = x0; x < x0 + w; ++x) {
        p.Set(x, y0, 0xFFFFFFFF);
        p.Set(x, ascent - 1, 0xFFFFFFFF);
    }
    for (int y = y0; y < ascent; ++y) {
        p.Set(x0, y, 0xFFFFFFFF);
        p.Set(x0 + w - 1, y, 0xFFFFFFFF);
    }
    return p;
}

struct Placed {
    int font, module;
    Picture picture;
};

bool BuildServiceFonts(Context& ctx) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return false;
    const std::map<int, unsigned long> extra = ExtraGlyphs();
    std::vector<Placed> all;
    bool ok = true;
    for (int f = 0; f < FONT_COUNT && ok; ++f) {
        FT_Face face;
        if (FT_New_Face(lib, kFonts[f].bold ? kSansBoldFont : kSansFont, 0, &face) != 0) {
            std::fprintf(stderr, "kvcontent: cannot open the service fonts' typeface\n");
            ok = false;
            break;
        }
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kFonts[f].pixels));
        const bool outline = kFonts[f].spacing < 0;
        const int room = kFonts[f].spacing < 0 ? -kFonts[f].spacing : 0, pad = (room + 1) / 2;
        const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6) + (outline ? 1 : 0);
        const int height = ascent + static_cast<int>((-face->size->metrics.descender + 63) >> 6) + (outline ? 1 : 0);
        const int capital = std::max(4, Render(face, 'H').h);
        for (int m = 0; m < MODULES; ++m) {
            unsigned long cp = 0;
            if (m < 96)
                cp = m == 95 ? ' ' : static_cast<unsigned long>(32 + m);
            else if (extra.count(m))
                cp = extra.at(m);
            // Each module is the glyph's advance and the room the font's spacing takes back.
            if (m == MISSING) {
                const int w = kFonts[f].pixels * 6 / 10 + 1 + room;
                all.push_back({f, m, MissingPicture(w, height, pad, ascent, capital)});
            } else if (!cp) {
                all.push_back({f, m, Picture(1, height, 0x00FFFFFF)});
            } else {
                const Glyph g = Render(face, cp);
                const int w = std::max({1, g.advance + room - (kFonts[f].spacing > 0 ? kFonts[f].spacing : 0),
                                        g.left + g.w + pad + (outline ? 1 : 0)});
                all.push_back({f, m, GlyphPicture(g, w, height, pad + (g.left < 0 ? -g.left : 0), ascent, outline)});
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    if (!ok) return false;

    // The atlas: modules in rows a pixel apart, font after font.
    std::vector<BSprite> sprites(FONT_COUNT);
    int x = 0, y = 0, rowHeight = 0;
    std::vector<std::pair<int, int>> at(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Picture& p = all[i].picture;
        if (x + p.W() > ATLAS_WIDTH) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        at[i] = {x, y};
        x += p.W() + 1;
        rowHeight = std::max(rowHeight, p.H());
    }
    int atlasHeight = 1;
    while (atlasHeight < y + rowHeight) atlasHeight <<= 1;
    Picture atlas(ATLAS_WIDTH, atlasHeight, 0x00FFFFFF);
    for (size_t i = 0; i < all.size(); ++i) {
        atlas.Paste(all[i].picture, at[i].first, at[i].second);
        BSprite& s = sprites[static_cast<size_t>(all[i].font)];
        s.modules.push_back({static_cast<int16_t>(at[i].first), static_cast<int16_t>(at[i].second),
                             static_cast<uint16_t>(all[i].picture.W()), static_cast<uint16_t>(all[i].picture.H())});
    }
    for (int f = 0; f < FONT_COUNT; ++f) {
        BSprite& s = sprites[static_cast<size_t>(f)];
        for (int m = 0; m < MODULES; ++m) {
            BSprite::FModule fm;
            fm.number = static_cast<uint16_t>(m);
            s.fmodules.push_back(fm);
        }
        BSprite::FModule dash;
        dash.number = '-' - 32;
        s.fmodules.push_back(dash);
        for (int fr = 0; fr <= DASH_FRAME; ++fr) {
            BSprite::Frame frame;
            frame.first = static_cast<int16_t>(fr == DASH_FRAME ? MODULES : 0);
            frame.count = static_cast<uint8_t>(fr == DASH_FRAME ? 1 : fr == 0 ? MODULES : 0);
            s.frames.push_back(frame);
        }
        char name[32];
        std::snprintf(name, sizeof name, "font%d.bsprite", f + 1);
        ctx.AddRecord("QML_font.pak", name, kvtools::WriteBSprite(s));
    }
    // 4-4-4-4 with the rows as the sprites' sheets keep them.
    std::vector<uint16_t> px(static_cast<size_t>(ATLAS_WIDTH) * atlasHeight);
    for (int j = 0; j < atlasHeight; ++j)
        for (int i = 0; i < ATLAS_WIDTH; ++i) {
            const uint32_t c = atlas.At(i, j);
            px[static_cast<size_t>(j) * ATLAS_WIDTH + i] =
                static_cast<uint16_t>((c >> 20 & 0xF) << 12 | (c >> 12 & 0xF) << 8 | (c >> 4 & 0xF) << 4 | c >> 28);
        }
    ctx.AddRecord("res.pak", "font.gtx",
                  kvtools::Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_4444, ATLAS_WIDTH, atlasHeight, px));
    return true;
}

}  // namespace

KV_CONTENT_STEP("service fonts", BuildServiceFonts);

}  // namespace kvcontent
