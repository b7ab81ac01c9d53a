/*
 * Paints pictures in memory, packs them into texture, image and PNG bytes, and reads the word
 * lines of the recipes. Soft shapes and glyphs work out a coverage for each pixel and hand it to
 * Blend, which clips and mixes; Fill, Set and Paste replace pixels outright. The export methods
 * leave the pixels as they are and differ in colour depth, alpha and row order, so one picture can
 * be written in several forms. On the recipe side, ReadRecipe fills a RecipeLines, With picks
 * lines by key, and Ints and Split take the words apart.
 */
#include "Picture.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include "GtxWriter.h"

namespace kvcontent {

namespace {
int Clamp255(double v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(std::lround(v)); }
}  // namespace

Rgb Rgb::Scaled(double f) const { return {Clamp255(r * f), Clamp255(g * f), Clamp255(b * f)}; }

Rgb Rgb::Mix(const Rgb& o, double t) const {
    return {Clamp255(r + (o.r - r) * t), Clamp255(g + (o.g - g) * t), Clamp255(b + (o.b - b) * t)};
}

// Drops the low bits without rounding: 250, 250, 250 becomes 31, 62, 31, which packs to 0xFFDF.
uint16_t Rgb565(const Rgb& c) { return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)); }

Picture::Picture(int w, int h, uint32_t argb) : m_nW(w), m_nH(h), m_Px(static_cast<size_t>(w) * h, argb) {}

void Picture::Set(int x, int y, uint32_t argb) {
    if (x >= 0 && y >= 0 && x < m_nW && y < m_nH) m_Px[static_cast<size_t>(y) * m_nW + x] = argb;
}

// The colours mix by a alone; the alpha of c counts only towards the resulting alpha. A caller
// with a translucent colour has to pass that translucency as a, as BlendRect does.
void Picture::Blend(int x, int y, uint32_t c, int a) {
    if (x < 0 || y < 0 || x >= m_nW || y >= m_nH || a <= 0) return;
    if (a > 255) a = 255;
    uint32_t& d = m_Px[static_cast<size_t>(y) * m_nW + x];
    auto ch = [&](int shift) {
        const int dv = (d >> shift) & 0xFF, sv = (c >> shift) & 0xFF;
        // Example: 100 drawn towards 200 with a = 128 gives 100 + (12800 + 127) / 255 = 150.
        return static_cast<uint32_t>(dv + ((sv - dv) * a + 127) / 255) << shift;
    };
    const uint32_t alpha = std::max<uint32_t>(d >> 24, static_cast<uint32_t>(a) * (c >> 24) / 255);
    d = alpha << 24 | ch(16) | ch(8) | ch(0);
}

void Picture::Fill(int x0, int y0, int x1, int y1, uint32_t argb) {
    // Clipping comes first because the loop writes to the pixel array directly, without the check
    // in Set. A rectangle wholly outside leaves an empty loop.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, m_nW), y1 = std::min(y1, m_nH);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) m_Px[static_cast<size_t>(y) * m_nW + x] = argb;
}

void Picture::Disc(double cx, double cy, double r, uint32_t argb) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            // Measured from the pixel's centre. Coverage falls from full to none over one pixel
            // across the rim, and a pixel centred exactly on the rim gets 128. The loops reach one
            // pixel further than r so that this soft edge is not cut off.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            Blend(x, y, argb, Clamp255((r - d + 0.5) * 255));
        }
}

void Picture::Line(double x0, double y0, double x1, double y1, double width, uint32_t argb) {
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    const int lo_x = static_cast<int>(std::min(x0, x1) - width - 1),
              hi_x = static_cast<int>(std::max(x0, x1) + width + 1);
    const int lo_y = static_cast<int>(std::min(y0, y1) - width - 1),
              hi_y = static_cast<int>(std::max(y0, y1) + width + 1);
    for (int y = lo_y; y <= hi_y; ++y)
        for (int x = lo_x; x <= hi_x; ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // t is the nearest point along the segment, 0 at the start and 1 at the end. Holding
            // it in that range gives the line round ends, and a line of zero length becomes a dot
            // as wide as the line.
            double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
            t = std::min(1.0, std::max(0.0, t));
            const double d = std::hypot(px - t * dx, py - t * dy);
            Blend(x, y, argb, Clamp255((width / 2 - d + 0.5) * 255));
        }
}

// Copies alpha along with colour and does not blend, so a half-transparent pixel replaces what was
// there. Set drops whatever falls outside.
void Picture::Paste(const Picture& p, int x, int y, bool keyed) {
    for (int j = 0; j < p.H(); ++j)
        for (int i = 0; i < p.W(); ++i)
            if (!keyed || (p.At(i, j) >> 24) != 0) Set(x + i, y + j, p.At(i, j));
}

namespace {

// Renders text into a coverage buffer; calls put(x, y, coverage) per pixel. Returns the advance.
template <typename Put>
int RenderText(const char* fontFile, int pixels, const std::string& text, Put put) {
    // The library and the font are opened and closed again on each call, so no FreeType state
    // outlives it.
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return 0;
    FT_Face face;
    if (FT_New_Face(lib, fontFile, 0, &face) != 0) {
        std::fprintf(stderr, "kvcontent: cannot open the font %s\n", fontFile);
        FT_Done_FreeType(lib);
        return 0;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    // FreeType measures in 64ths of a pixel; this rounds up, so 912 (14.25 pixels) gives 15. The
    // baseline lies this far below the top of the text box.
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    int pen = 0;
    // The text is UTF-8 (the captions' accented capitals); a stray byte stands for itself.
    for (size_t i = 0; i < text.size();) {
        unsigned long c = static_cast<unsigned char>(text[i]);
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut short by the end of the text is taken as one byte, which keeps the loop
        // below from reading past the end.
        if (i + n > text.size()) n = 1;
        // Removes the length marks from the lead byte. For 0xC3 0xA9, n is 2, the mask 0x1F leaves
        // 3, and 3 << 6 | 0x29 gives 0xE9.
        if (n > 1) c &= 0x3F >> (n - 1);
        for (size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        // A character that fails to load is left out and takes up no width.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x)
                put(pen + face->glyph->bitmap_left + static_cast<int>(x),
                    ascent - face->glyph->bitmap_top + static_cast<int>(y), bm.buffer[y * bm.pitch + x]);
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return pen;
}

}  // namespace

int Picture::Text(const char* fontFile, int pixels, const std::string& text, int x, int y, uint32_t argb) {
    return RenderText(fontFile, pixels, text, [&](int px, int py, int a) { Blend(x + px, y + py, argb, a); });
}

// Runs the same layout as Text with the pixels thrown away, so both return the same width for the
// same arguments. It costs a full rendering.
int Picture::TextWidth(const char* fontFile, int pixels, const std::string& text) {
    return RenderText(fontFile, pixels, text, [](int, int, int) {});
}

std::vector<uint8_t> Picture::Texture() const {
    std::map<uint16_t, uint8_t> index;
    std::vector<uint16_t> palette, px565(m_Px.size());
    for (size_t i = 0; i < m_Px.size(); ++i) {
        const uint32_t c = m_Px[i];
        px565[i] =
            Rgb565({static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)});
    }
    // Colours are counted after the reduction to 5-6-5, so shades that differ only in the dropped
    // bits share an entry. Entries are numbered in order of first appearance, which makes the
    // output repeatable.
    for (uint16_t c : px565) {
        if (index.count(c)) continue;
        // Reached by the 257th distinct colour; the check stands before the insertion because an
        // index has to fit in one byte.
        if (palette.size() == 256) return kvtools::Gtx16(0x1907, 0x8363, m_nW, m_nH, px565, kvtools::GtxRows::TopFirst);
        index[c] = static_cast<uint8_t>(palette.size());
        palette.push_back(c);
    }
    std::vector<uint8_t> idx(px565.size());
    for (size_t i = 0; i < px565.size(); ++i) idx[i] = index[px565[i]];
    return kvtools::GtxPalette8(m_nW, m_nH, palette, idx, kvtools::GtxRows::TopFirst);
}

std::vector<uint8_t> Picture::Rgb565Image() const {
    std::vector<uint16_t> px(m_Px.size());
    for (size_t i = 0; i < m_Px.size(); ++i) {
        const uint32_t c = m_Px[i];
        px[i] = Rgb565({static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)});
    }
    return kvtools::Gtx16(0x1907, 0x8363, m_nW, m_nH, px, kvtools::GtxRows::TopFirst);
}

// The same pixels as Rgb565Image, but with the bottom row first.
std::vector<uint8_t> Picture::Rgb565GlImage() const {
    std::vector<uint16_t> px(m_Px.size());
    for (size_t i = 0; i < m_Px.size(); ++i) {
        const uint32_t c = m_Px[i];
        px[i] = Rgb565({static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)});
    }
    return kvtools::Gtx16(0x1907, 0x8363, m_nW, m_nH, px, kvtools::GtxRows::BottomFirst);
}

std::vector<uint8_t> Picture::Argb32Image() const {
    return kvtools::Gtx32(m_nW, m_nH, m_Px, kvtools::GtxRows::BottomFirst);
}

// The 4-4-4-4 pixels of the picture, row 0 first.
static std::vector<uint16_t> Pixels4444(const std::vector<uint32_t>& argb) {
    std::vector<uint16_t> px(argb.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint32_t c = argb[i];
        // Keeps the top four bits of each channel and moves alpha to the low end: 0x80FF4020
        // becomes 0xF428. Alpha below 16 turns into 0.
        px[i] = static_cast<uint16_t>((c >> 20 & 0xF) << 12 | (c >> 12 & 0xF) << 8 | (c >> 4 & 0xF) << 4 | (c >> 28));
    }
    return px;
}

std::vector<uint8_t> Picture::Rgba4444Texture() const {
    return kvtools::Gtx16(0x1908, 0x8033, m_nW, m_nH, Pixels4444(m_Px), kvtools::GtxRows::TopFirst);
}

std::vector<uint8_t> Picture::Rgba4444Image() const {
    return kvtools::Gtx16(0x1908, 0x8033, m_nW, m_nH, Pixels4444(m_Px), kvtools::GtxRows::BottomFirst);
}

// The lines are copied whole, with the key still at index 0, so their values start at index 1.
std::vector<std::vector<std::string>> RecipeLines::With(const std::string& key) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& l : lines)
        if (!l.empty() && l[0] == key) out.push_back(l);
    return out;
}

// Appends to out without clearing it, and adds to lines and numbers together so that one index
// serves both.
bool ReadRecipe(const Context& ctx, const std::string& relPath, RecipeLines& out) {
    std::vector<uint8_t> src;
    if (!ctx.ReadSource(relPath, src)) {
        std::fprintf(stderr, "kvcontent: content/%s is missing\n", relPath.c_str());
        return false;
    }
    std::istringstream in(std::string(src.begin(), src.end()));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the stored number matches the source file.
        ++n;
        std::istringstream l(line);
        std::vector<std::string> words;
        std::string w;
        while (l >> w) words.push_back(w);
        // Only a first word beginning with '#' makes a comment; later in a line it is an ordinary
        // word.
        if (words.empty() || words[0][0] == '#') continue;
        out.lines.push_back(words);
        out.numbers.push_back(n);
    }
    return true;
}

// The words must not be empty, since the message quotes the first one, and out needs room for
// count values. After a failure out may be partly filled.
bool Ints(const std::vector<std::string>& words, size_t first, size_t count, int* out, const char* what) {
    if (words.size() < first + count) {
        std::fprintf(stderr, "kvcontent: %s: a line '%s ...' needs %zu numbers\n", what, words[0].c_str(), count);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        char* end = nullptr;
        const long v = std::strtol(words[first + i].c_str(), &end, 10);
        // The whole word has to be used up, so '12x' is refused.
        if (!end || *end) {
            std::fprintf(stderr, "kvcontent: %s: '%s' is not a number\n", what, words[first + i].c_str());
            return false;
        }
        out[i] = static_cast<int>(v);
    }
    return true;
}

// Empty parts between separators are kept, but a separator at the very end adds none: 'a::b:'
// gives 'a', '' and 'b'. An empty s gives no parts.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

void BlendRect(Picture& p, int x0, int y0, int x1, int y1, uint32_t argb) {
    // The alpha goes in as coverage and the colour is made opaque, or alpha would be applied
    // twice: 128 over an empty pixel would leave 64 instead of 128.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) p.Blend(x, y, argb | 0xFF000000u, static_cast<int>(argb >> 24));
}

}  // namespace kvcontent

namespace kvcontent {

namespace {

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum also covers the four letters of the type;
// start is therefore taken after the length is written.
void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> Picture::Png() const {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(m_nH) * (m_nW * 4 + 1));
    for (int y = 0; y < m_nH; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < m_nW; ++x) {
            const uint32_t c = At(x, y);
            // PNG wants red, green, blue, alpha, so the alpha from the top byte goes last.
            raw.push_back(static_cast<uint8_t>(c >> 16));
            raw.push_back(static_cast<uint8_t>(c >> 8));
            raw.push_back(static_cast<uint8_t>(c));
            raw.push_back(static_cast<uint8_t>(c >> 24));
        }
    }
    // Holds the buffer's capacity going into compress2 and the real size coming out, hence the
    // resize afterwards. If compression fails the result is an empty vector.
    uLongf packed = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> idat(packed);
    if (compress2(idat.data(), &packed, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
    idat.resize(packed);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> head;
    PutBig32(head, static_cast<uint32_t>(m_nW));
    PutBig32(head, static_cast<uint32_t>(m_nH));
    head.insert(head.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PngChunk(out, "IHDR", head);
    PngChunk(out, "IDAT", idat);
    PngChunk(out, "IEND", {});
    return out;
}

}  // namespace kvcontent
