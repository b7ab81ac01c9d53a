// The Japanese texture font, shared by every CFont as CFont::s_font_jp: four styles (small, middle,
// large, outline) loaded while Japanese is the language. Pages break at blanks and at the zero-width
// line-break code; a backslash code followed by the 'n' code forces a break.
#pragma once
#include "system/FontTables.h"
#include "system/GLFont.h"

class CGLFontJP : public CGLFont {
public:
    static constexpr const char* const (&s_StyleFiles)[STYLE_COUNT] = FontTables::kJPStyleFiles;

    CGLFontJP() {}
    ~CGLFontJP() override;

    void Init() override;
    void Free() override;
    int InitPage(const short* s, int width) override;
    int GetCharWidth(short code) override;

protected:
    // What the styles' loaded tables give the font: its line-break, backslash and 'n' codes from
    // style 0's map, and the outline style's wider advance.
    void UseTables();
};
