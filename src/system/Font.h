// A bitmap font drawn from a sprite.
#pragma once

class CFont {
public:
    CFont() {}
    int m_nFontIndex = 0;
};
