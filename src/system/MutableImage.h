// A pixel buffer owned by the caller that the software raster draws into; the kit and face menus
// compose 256 x 256 16-bit textures in one and upload the result.
#pragma once
#include "system/Image.h"

class CMutableImage : public CImage {
public:
    CMutableImage(unsigned int w, unsigned int h, unsigned int pitch, int bitsPerPixel, void* pixels);
    ~CMutableImage() override;

    bool m_bOwnsPixels = false;
};
