// What the builder's steps paint their textures on: a picture of 0xAARRGGBB pixels, row 0 at the top,
// with rectangles, discs, lines and text (FreeType), written out in the .gtx form its reader wants.
// Also the small line reader of the content recipes. Deterministic: no floating-point state is kept.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ContentBuilder.h"

namespace kvcontent {

struct Rgb {
    int r = 0, g = 0, b = 0;
    uint32_t Argb(int a = 255) const {
        return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
               static_cast<uint32_t>(b);
    }
    Rgb Scaled(double f) const;
    // Between this (t = 0) and o (t = 1).
    Rgb Mix(const Rgb& o, double t) const;
    int Luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

uint16_t Rgb565(const Rgb& c);

class Picture {
public:
    Picture(int w, int h, uint32_t argb = 0);
    int W() const { return m_nW; }
    int H() const { return m_nH; }
    uint32_t At(int x, int y) const { return m_Px[static_cast<size_t>(y) * m_nW + x]; }
    void Set(int x, int y, uint32_t argb);
    // Draws c over the pixel with coverage a (0 to 255), keeping the alpha the larger.
    void Blend(int x, int y, uint32_t c, int a);
    // [x0, x1) x [y0, y1), clipped.
    void Fill(int x0, int y0, int x1, int y1, uint32_t argb);
    void Disc(double cx, double cy, double r, uint32_t argb);
    // A line of the given width with soft edges.
    void Line(double x0, double y0, double x1, double y1, double width, uint32_t argb);
    // Copies p with its top left at (x, y); pixels of alpha 0 are skipped when keyed.
    void Paste(const Picture& p, int x, int y, bool keyed = false);
    // Text in a TrueType font, its box's top left at (x, y); returns the width drawn (0 without the font).
    int Text(const char* fontFile, int pixels, const std::string& text, int x, int y, uint32_t argb);
    static int TextWidth(const char* fontFile, int pixels, const std::string& text);

    // The .gtx forms. Textures (CM3DTexture2) take row 0 of the file as v = 0, so TopFirst makes v = 0
    // the picture's top, the convention of the builder's meshes. The software raster's CRgbImage keeps
    // the rows of 16-bit 5-6-5 files and turns those of 32-bit and 4-4-4-4 files, so those two are
    // written bottom row first to come out upright.
    // 8-bit paletted when the picture has at most 256 colours, else 5-6-5; alpha is ignored.
    std::vector<uint8_t> Texture() const;
    std::vector<uint8_t> Rgb565Image() const;      // CRgbImage, opaque
    std::vector<uint8_t> Argb32Image() const;      // CRgbImage with alpha
    std::vector<uint8_t> Rgba4444Texture() const;  // texture with alpha (blended by the device)
    std::vector<uint8_t> Rgba4444Image() const;    // CGLImage with alpha: a picture the menus draw in 2D
    std::vector<uint8_t> Rgb565GlImage() const;    // CGLImage, opaque
    std::vector<uint8_t> Png() const;              // a PNG file (8-bit RGBA), as the service sends pictures

    const std::vector<uint32_t>& Pixels() const { return m_Px; }

private:
    int m_nW, m_nH;
    std::vector<uint32_t> m_Px;
};

const char* const kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSansBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A recipe of content/: lines of words, '#' starts a comment line. Words(i) are the words of line i.
struct RecipeLines {
    std::vector<std::vector<std::string>> lines;
    std::vector<int> numbers;  // the source line of each entry, for messages
    // Lines whose first word is key.
    std::vector<std::vector<std::string>> With(const std::string& key) const;
};
// False (with a message) when the file is missing.
bool ReadRecipe(const Context& ctx, const std::string& relPath, RecipeLines& out);
// Reads words[first..] as integers; false with a message naming the line when one is not a number.
bool Ints(const std::vector<std::string>& words, size_t first, size_t count, int* out, const char* what);
// The parts of s between the separators.
std::vector<std::string> Split(const std::string& s, char sep);
// A rectangle [x0, x1) x [y0, y1) blended with argb at argb's own alpha.
void BlendRect(Picture& p, int x0, int y0, int x1, int y1, uint32_t argb);

}  // namespace kvcontent
