// A texture font's glyph table (.bin) on arbitrary bytes: the first two bytes give its length, the
// table follows, and the rest is a text. An accepted table serves the four styles of the Japanese font
// as its loaded files would, and the text is measured, paged and drawn with it, as 8-bit characters
// and as 16-bit glyph codes. Every glyph drawn is a cell inside the font's texture, and a page never
// ends past its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "../sprites/RecordingGraphics.h"
#include "system/GLFontJP.h"
#include "system/GLImage.h"

namespace {

class TableFont : public CGLFontJP {
public:
    // The table in every style, each with a texture of the given size (no pixels: nothing is drawn).
    void Use(const GLFontTable& table, int width, int height) {
        for (Style& st : m_Styles) {
            delete st.texture;
            st.texture = new CGLImage();
            st.texture->m_nWidth = static_cast<unsigned short>(width);
            st.texture->m_nHeight = static_cast<unsigned short>(height);
            st.table = table;
        }
        UseTables();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t asked = static_cast<size_t>(data[0] | data[1] << 8);
    const size_t length = asked < size - 2 ? asked : size - 2;
    // Exact-size copies, so that a read past either is caught.
    const std::vector<uint8_t> bin(data + 2, data + 2 + length);
    GLFontTable table;
    std::string error;
    if (!table.Parse(bin.data(), bin.size(), error)) {
        if (error.empty() || !table.glyphs.empty()) std::abort();
        return 0;
    }
    if (table.glyphs.size() != static_cast<size_t>(static_cast<int16_t>(bin[0] | bin[1] << 8))) std::abort();
    static TableFont font;
    const int width = 256, height = 128;
    font.Use(table, width, height);
    const std::string text(data + 2 + length, data + size);
    std::vector<short> codes;
    for (size_t i = 2 + length; i + 1 < size; i += 2) codes.push_back(static_cast<short>(data[i] | data[i + 1] << 8));
    codes.push_back(CGLFont::CODE_END);
    kvtest::RecordingGraphics g;
    for (int style = 0; style < CGLFont::STYLE_COUNT; ++style) {
        font.SetStyle(style);
        font.GetStringWidth(text.c_str());
        font.DrawString(&g, text.c_str(), 10, 10, 0);
        font.GetStringWidth(codes.data());
        const int lines = font.InitPage(codes.data(), 40 + 40 * style);
        if (lines < 1 || lines > CGLFont::MAX_PAGE_LINES) std::abort();
        for (int i = 0; i < lines; ++i)
            if (font.GetLineEnd(i) < 0 || font.GetLineEnd(i) > static_cast<int>(codes.size()) - 1) std::abort();
        font.DrawPage(&g, codes.data(), 0, 0, 0, 1);
        for (int c = 0; c < 256; ++c) font.GetCharWidth(font.CodeOf(static_cast<unsigned char>(c)));
    }
    for (const kvtest::DrawnRegion& r : g.regions)
        if (r.sx < 0 || r.sy < 0 || r.sy + r.h > height || r.sx >= width) std::abort();
    return 0;
}
