// A direct-colour image in memory read from a .gtx stream, for the software raster and for code that
// reads pixels itself (the touch pad's direction map). 32-bit pixels are kept as 0xAARRGGBB words,
// top row first.
#pragma once
#include "system/Image.h"

class CStream;

class CRgbImage : public CImage {
public:
    // A short file or an unknown pixel type gives an image of size 0.
    explicit CRgbImage(CStream& stream);
    ~CRgbImage() override;

    bool m_bOwnsPixels = false;
};
