// The fonts: the six sprite fonts rasterised from DejaVu Sans (the Latin letters and accents of the
// five European languages) and the four styles of the Japanese texture font from IPA Gothic. The
// Japanese glyph codes are ours: the glyph set is the characters of content/fonts/jp_chars.txt plus
// every character the Japanese texts use, and the texts are rewritten with those codes. Glyphs are
// white with alpha (4-4-4-4), so that the colour the fonts draw with tints them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "GtxWriter.h"
#include "SpriteWriter.h"
#include "TextWriter.h"
#include "TextureFontWriter.h"
#include "system/FontTables.h"
#include "system/TextFormat.h"

namespace kvcontent {

namespace {

const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLatinBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kJapaneseFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// An 8-bit coverage picture; Put writes it as white with alpha.
struct Coverage {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
    Coverage(int width, int height) : w(width), h(height), a(static_cast<size_t>(width) * height, 0) {}
};

// One rendered glyph: coverage (with its outline, when asked) and where it sits against the pen.
struct Glyph {
    int left = 0;     // bitmap x relative to the pen
    int top = 0;      // bitmap top above the baseline
    int advance = 0;  // pixels
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;  // w x h coverage
    std::vector<uint8_t> fill;   // w x h share of white (the rest of the coverage is the dark outline)
};

class Face {
public:
    Face(FT_Library lib, const char* path, int pixels, bool outline) : m_bOutline(outline) {
        if (FT_New_Face(lib, path, 0, &m_Face) != 0) {
            std::fprintf(stderr, "kvcontent: cannot open the font %s\n", path);
            m_Face = nullptr;
            return;
        }
        FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(pixels));
        m_nAscent = static_cast<int>((m_Face->size->metrics.ascender + 63) >> 6);
        m_nDescent = static_cast<int>((-m_Face->size->metrics.descender + 63) >> 6);
        if (outline) {
            m_nAscent += 1;
            m_nDescent += 1;
        }
    }
    ~Face() {
        if (m_Face) FT_Done_Face(m_Face);
    }
    bool Ok() const { return m_Face != nullptr; }
    int Ascent() const { return m_nAscent; }
    int LineHeight() const { return m_nAscent + m_nDescent; }

    Glyph Render(unsigned long codePoint) const {
        Glyph g;
        if (FT_Load_Char(m_Face, codePoint, FT_LOAD_RENDER) != 0) return g;
        const FT_GlyphSlot slot = m_Face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.w = static_cast<int>(bm.width);
        g.h = static_cast<int>(bm.rows);
        g.alpha.assign(static_cast<size_t>(g.w) * g.h, 0);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) g.alpha[y * g.w + x] = bm.buffer[y * bm.pitch + x];
        g.fill.assign(g.alpha.size(), 255);
        if (m_bOutline) AddOutline(g);
        return g;
    }

private:
    // Grows the glyph by a pixel on each side with a dark ring under the white letter.
    static void AddOutline(Glyph& g) {
        int w = g.w + 2, h = g.h + 2;
        std::vector<uint8_t> inner(static_cast<size_t>(w) * h, 0), ring(inner.size(), 0);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) inner[(y + 1) * w + x + 1] = g.alpha[y * g.w + x];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int m = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < w && sy < h) m = std::max<int>(m, inner[sy * w + sx]);
                    }
                ring[y * w + x] = static_cast<uint8_t>(m);
            }
        g.alpha = ring;
        g.fill.assign(ring.size(), 0);
        for (size_t i = 0; i < ring.size(); ++i)
            g.fill[i] = ring[i] ? static_cast<uint8_t>(inner[i] * 255 / ring[i]) : 0;
        g.w = w;
        g.h = h;
        g.left -= 1;
        g.top += 1;
    }

    FT_Face m_Face = nullptr;
    bool m_bOutline;
    int m_nAscent = 0, m_nDescent = 0;
};

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Copies a glyph into a top-first 4-4-4-4 picture with its pen at (penX, baselineY).
void Put(std::vector<uint16_t>& pixels, int texW, int texH, const Glyph& g, int penX, int baselineY, int clipX0,
         int clipX1) {
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            int tx = penX + g.left + x, ty = baselineY - g.top + y;
            if (tx < clipX0 || tx >= clipX1 || ty < 0 || ty >= texH || tx >= texW) continue;
            unsigned a = (g.alpha[y * g.w + x] * 15u + 127u) / 255u;
            unsigned v = (g.fill[y * g.w + x] * 15u + 127u) / 255u;
            pixels[static_cast<size_t>(ty) * texW + tx] = static_cast<uint16_t>(v << 12 | v << 8 | v << 4 | a);
        }
}

// ---- Sprite fonts ----

struct SpriteFontSetup {
    const char* name;
    const char* file;
    int pixels;
    bool outline;
};

// By font number: the blank widths of FontTables go with these sizes.
// clang-format off
const SpriteFontSetup kSpriteFonts[FontTables::FONT_COUNT] = {
    {"font_11", kLatinFont, 10, false},     {"font_14", kLatinFont, 12, false},
    {"font_18_1", kLatinFont, 15, false},   {"font_25", kLatinBoldFont, 20, false},
    {"font_16", kLatinBoldFont, 13, true},  {"font_big", kLatinBoldFont, 26, false},
};
// clang-format on

// The character each glyph shows: the first character code of the map that names it.
std::vector<unsigned long> GlyphCharacters(int glyphCount) {
    std::vector<unsigned long> chars(glyphCount, 0);
    for (int c = FontTables::CHAR_MAP_SIZE - 1; c >= 0; --c) {
        int g = FontTables::kCharMap[c];
        if (g == FontTables::BLANK_GLYPH) continue;
        // Codes 0x80 and 0x95 are the euro sign and the bullet of the 8-bit character set.
        chars[g] = c == 0x80 ? 0x20AC : c == 0x95 ? 0x2022 : static_cast<unsigned long>(c);
    }
    return chars;
}

bool BuildSpriteFont(Context& ctx, FT_Library lib, int fontNumber) {
    const SpriteFontSetup& setup = kSpriteFonts[fontNumber];
    Face face(lib, setup.file, setup.pixels, setup.outline);
    if (!face.Ok()) return false;
    int glyphCount = 0;
    for (int c = 0; c < FontTables::CHAR_MAP_SIZE; ++c) glyphCount = std::max(glyphCount, FontTables::kCharMap[c] + 1);
    std::vector<unsigned long> chars = GlyphCharacters(glyphCount);

    const int lineHeight = face.LineHeight();
    const int texW = 256;
    std::vector<Glyph> glyphs(glyphCount);
    std::vector<int> widths(glyphCount, 0);
    for (int g = 0; g < glyphCount; ++g) {
        if (g == FontTables::BLANK_GLYPH) {
            widths[g] = FontTables::kBlankWidth[fontNumber];  // characters without a glyph show a space
            continue;
        }
        if (!chars[g]) continue;  // no character reaches this glyph
        glyphs[g] = face.Render(chars[g]);
        Glyph& gl = glyphs[g];
        if (gl.left < 0) gl.left = 0;  // keep the whole letter inside its module
        // The fonts add one pixel of spacing after every glyph.
        widths[g] = std::max({1, gl.advance - 1, gl.left + gl.w});
    }

    // Modules row after row, a pixel apart so that filtering never mixes neighbours.
    BSprite s;
    int x = 0, y = 0;
    for (int g = 0; g < glyphCount; ++g) {
        int w = widths[g];
        if (x + w > texW) {
            x = 0;
            y += lineHeight + 1;
        }
        s.modules.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w),
                             static_cast<uint16_t>(w ? lineHeight : 0)});
        x += w ? w + 1 : 0;
    }
    const int texH = NextPow2(y + lineHeight + 1);
    std::vector<uint16_t> pixels(static_cast<size_t>(texW) * texH, 0);
    for (int g = 0; g < glyphCount; ++g) {
        const BSprite::Module& m = s.modules[g];
        if (!glyphs[g].alpha.empty()) Put(pixels, texW, texH, glyphs[g], m.x, m.y + face.Ascent(), m.x, m.x + m.w);
        // One frame-module a frame, in glyph order: frame 0's frame-module k is then glyph k.
        BSprite::FModule fm;
        fm.number = static_cast<uint16_t>(g);
        s.fmodules.push_back(fm);
        BSprite::Frame f;
        f.count = 1;
        f.first = static_cast<int16_t>(g);
        f.rectW = static_cast<uint8_t>(m.w);
        f.rectH = static_cast<uint8_t>(m.h);
        s.frames.push_back(f);
    }
    ctx.AddRecord("res.pak", std::string(setup.name) + ".bsprite", kvtools::WriteBSprite(s));
    ctx.AddRecord("res.pak", std::string(setup.name) + ".gtx",
                  kvtools::Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_4444, texW, texH, pixels));
    return true;
}

// ---- The Japanese texture font ----

struct JPStyleSetup {
    int pixels;
    bool outline;
};
const JPStyleSetup kJPStyles[FontTables::JP_STYLE_COUNT] = {{11, false}, {13, false}, {20, false}, {13, true}};

// Code points of a UTF-8 source, without white space.
std::vector<unsigned long> DecodeUtf8(const std::vector<uint8_t>& bytes) {
    std::vector<unsigned long> out;
    for (size_t i = 0; i < bytes.size();) {
        unsigned c = bytes[i];
        unsigned long cp = c;
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (n > 1) cp = c & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < bytes.size(); ++k) cp = (cp << 6) | (bytes[i + k] & 0x3F);
        i += n;
        if (cp > ' ') out.push_back(cp);
    }
    return out;
}

// A 16-bit text file of the packs (texts or names), with codes of the form code point + 2.
struct WideFile {
    std::vector<uint8_t>* record = nullptr;
    std::vector<std::vector<uint16_t>> texts;
};

bool ReadWideFile(std::vector<uint8_t>& record, WideFile& out) {
    out.record = &record;
    std::vector<char*> table(record.size() / 4 + 1);
    int count = 0;
    TextFormat::ParseBlock(record.data(), static_cast<int>(record.size()), table.data(), count,
                           static_cast<int>(table.size()), 2);
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(table[i]);
        std::vector<uint16_t> t;
        for (; p[0] | p[1]; p += 2) t.push_back(static_cast<uint16_t>(p[0] | p[1] << 8));
        out.texts.push_back(t);
    }
    return true;
}

bool BuildJapaneseFont(Context& ctx, FT_Library lib) {
    // Glyph 0 is never drawn from 8-bit strings; printable ASCII follows, then the Japanese set.
    std::vector<unsigned long> set = {0};
    for (unsigned long c = 0x21; c < 0x7F; ++c) set.push_back(c);
    std::vector<uint8_t> source;
    if (!ctx.ReadSource("fonts/jp_chars.txt", source)) {
        std::fprintf(stderr, "kvcontent: fonts/jp_chars.txt is missing\n");
        return false;
    }
    std::map<unsigned long, int> glyphOf;
    for (size_t i = 1; i < set.size(); ++i) glyphOf[set[i]] = static_cast<int>(i);
    auto add = [&](unsigned long cp) {
        if (cp <= ' ' || glyphOf.count(cp)) return;
        glyphOf[cp] = static_cast<int>(set.size());
        set.push_back(cp);
    };
    for (unsigned long cp : DecodeUtf8(source)) add(cp);

    // The Japanese texts and names, wherever a pack holds them.
    char textName[64];
    TextFormat::FileName(TextFormat::LANGUAGE_JAPANESE, textName, sizeof textName);
    std::vector<WideFile> files;
    for (auto& pack : ctx.packs)
        for (auto& rec : pack.second)
            if (rec.first == textName || rec.first == "db_jp_name.bin") {
                files.emplace_back();
                ReadWideFile(rec.second, files.back());
            }
    std::set<unsigned long> used;
    for (const WideFile& f : files)
        for (const auto& t : f.texts)
            for (uint16_t c : t)
                if (c >= FontTables::JP_CODE_FIRST_GLYPH) used.insert(c - FontTables::JP_CODE_FIRST_GLYPH);
    for (unsigned long cp : used) add(cp);
    if (set.size() > 0x7FFF) {
        std::fprintf(stderr, "kvcontent: too many Japanese glyphs (%zu)\n", set.size());
        return false;
    }

    for (int style = 0; style < FontTables::JP_STYLE_COUNT; ++style) {
        Face face(lib, kJapaneseFont, kJPStyles[style].pixels, kJPStyles[style].outline);
        if (!face.Ok()) return false;
        std::vector<Glyph> glyphs(set.size());
        GLFontTable table;
        table.glyphs.resize(set.size());
        int cellW = 1;
        for (size_t i = 1; i < set.size(); ++i) {
            glyphs[i] = face.Render(set[i]);
            Glyph& g = glyphs[i];
            int left = g.left < 0 ? -g.left : 0;
            // The outline style gets 2 more pixels of advance when loaded; its letters need them.
            int advance = g.advance;
            table.glyphs[i].left = static_cast<int8_t>(left);
            table.glyphs[i].advance = static_cast<int8_t>(std::min(advance, 127));
            int extra = kJPStyles[style].outline ? 2 : 0;
            cellW = std::max({cellW, left + advance + extra, left + g.left + g.w});
        }
        table.cellWidth = static_cast<uint8_t>(cellW);
        table.cellHeight = static_cast<uint8_t>(face.LineHeight());
        for (int c = 0; c < GLFontTable::MAP_SIZE; ++c) table.map[c] = GLFontTable::MAP_IGNORED;
        table.map[static_cast<unsigned char>(' ')] = GLFontTable::MAP_BLANK;
        for (int c = 0x21; c < 0x7F; ++c) table.map[c] = static_cast<int8_t>(c - 0x20);

        const int texW = 512;
        const int perRow = GLFontTable::CellsPerRow(texW, cellW);
        const int rows = static_cast<int>((set.size() + perRow - 1) / perRow);
        const int texH = NextPow2(rows * table.cellHeight);
        std::vector<uint16_t> pixels(static_cast<size_t>(texW) * texH, 0);
        for (size_t i = 1; i < set.size(); ++i) {
            int cx = static_cast<int>(i % perRow) * cellW, cy = static_cast<int>(i / perRow) * table.cellHeight;
            Put(pixels, texW, texH, glyphs[i], cx + table.glyphs[i].left, cy + face.Ascent(), cx, cx + cellW);
        }
        std::string name = FontTables::kJPStyleFiles[style];
        ctx.AddRecord("res.pak", name + ".gtx", kvtools::Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_4444, texW, texH, pixels));
        ctx.AddRecord("res.pak", name + ".bin", kvtools::WriteGLFontTable(table));
    }

    // The texts again, in our glyph codes.
    for (WideFile& f : files) {
        for (auto& t : f.texts)
            for (uint16_t& c : t)
                if (c >= FontTables::JP_CODE_FIRST_GLYPH)
                    c = static_cast<uint16_t>(glyphOf[c - FontTables::JP_CODE_FIRST_GLYPH] +
                                              FontTables::JP_CODE_FIRST_GLYPH);
        *f.record = kvtools::BuildTextFile16(f.texts);
    }
    return true;
}

bool BuildFonts(Context& ctx) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "kvcontent: FreeType does not start\n");
        return false;
    }
    bool ok = true;
    for (int i = 0; i < FontTables::FONT_COUNT && ok; ++i) ok = BuildSpriteFont(ctx, lib, i);
    if (ok) ok = BuildJapaneseFont(ctx, lib);
    FT_Done_FreeType(lib);
    return ok;
}

}  // namespace

// After every step that writes Japanese texts or names.
KV_CONTENT_STEP("fonts", BuildFonts);

}  // namespace kvcontent
