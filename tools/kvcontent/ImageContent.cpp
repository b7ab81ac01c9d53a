// The two shared images of the image file manager, drawn here: "font.gtx", a sheet of the printable
// ASCII glyphs (16 x 16 cells, 16 to a row, white with coverage as alpha, rasterised from DejaVu Sans)
// for the community service's fonts, and "AlphaFlag.gtx", whose region (200, 5, 55, 42) is the soft
// shadow drawn under every flag. 32-bit RGBA textures; deterministic.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "ContentBuilder.h"
#include "GtxWriter.h"

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kCell = 16, kFontW = 256, kFontH = 128;

// Glyph c (32..127) into its cell; false when the font cannot be read.
bool RasteriseGlyphs(std::vector<uint32_t>& px) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return false;
    FT_Face face;
    bool ok = FT_New_Face(lib, kFontFile, 0, &face) == 0;
    if (ok) {
        FT_Set_Pixel_Sizes(face, 0, 12);
        for (int c = 32; c < 128; ++c) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            int cellX = (c - 32) % 16 * kCell, cellY = (c - 32) / 16 * kCell;
            int left = cellX + 2 + face->glyph->bitmap_left, top = cellY + 13 - face->glyph->bitmap_top;
            for (unsigned y = 0; y < bm.rows; ++y) {
                for (unsigned x = 0; x < bm.width; ++x) {
                    int px0 = left + static_cast<int>(x), py0 = top + static_cast<int>(y);
                    // Glyphs stay inside their cell.
                    if (px0 < cellX || py0 < cellY || px0 >= cellX + kCell || py0 >= cellY + kCell) continue;
                    uint32_t a = bm.buffer[y * bm.pitch + x];
                    px[static_cast<size_t>(py0) * kFontW + px0] = a << 24 | 0xFFFFFF;
                }
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return ok;
}

std::vector<uint8_t> FontSheet() {
    std::vector<uint32_t> px(static_cast<size_t>(kFontW) * kFontH, 0x00FFFFFF);
    if (!RasteriseGlyphs(px)) std::fprintf(stderr, "kvcontent: %s unreadable; font.gtx has empty glyphs\n", kFontFile);
    return kvtools::Gtx32(kFontW, kFontH, px);
}

// A rounded, soft-edged dark shadow filling the flag shadow's region.
std::vector<uint8_t> FlagShadow() {
    const int w = 256, h = 64, rx = 200, ry = 5, rw = 55, rh = 42, soft = 6;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
    for (int y = ry; y < ry + rh; ++y) {
        for (int x = rx; x < rx + rw; ++x) {
            int dx = std::min(x - rx, rx + rw - 1 - x), dy = std::min(y - ry, ry + rh - 1 - y);
            int edge = std::min(std::min(dx, dy), soft);
            uint32_t a = static_cast<uint32_t>(160 * (edge + 1) / (soft + 1));
            px[static_cast<size_t>(y) * w + x] = a << 24;
        }
    }
    return kvtools::Gtx32(w, h, px);
}

bool BuildImages(kvcontent::Context& ctx) {
    std::vector<uint8_t> font = FontSheet(), shadow = FlagShadow();
    if (font.empty() || shadow.empty()) return false;
    ctx.AddRecord("res.pak", "font.gtx", font);
    ctx.AddRecord("res.pak", "AlphaFlag.gtx", shadow);
    return true;
}

}  // namespace

KV_CONTENT_STEP("images", BuildImages);
