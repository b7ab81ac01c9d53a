// An OpenGL ES texture image read from a .gtx stream (with the 2D colour key on palettes), or a blank
// render target. Sprites, fonts and menus draw these on the screen through CGraphicsGL.
#pragma once
#include <cstddef>
#include <vector>
#include "system/Image.h"

class CStream;

// 1: textures are created with linear filtering; the online screens load theirs with 0 (nearest).
extern int TEXTURE_LINEAR_FILTER;

class CGLImage : public CImage {
public:
    // Reads a .gtx texture from the stream's position and closes the stream; flip reverses the rows.
    // A file that is short or of an unknown format gives an image of size 0 without a texture.
    CGLImage(CStream& stream, bool flip);
    // Reads a .gtx texture from memory (the whole file), as the stream constructor does.
    CGLImage(const unsigned char* file, size_t size, bool flip);
    // A blank size x size render target of the given format and type.
    CGLImage(int size, unsigned short format, unsigned short type);
    // A picture the online service sent (PNG). One that does not decode, or is larger than
    // MAX_PICTURE_SIDE, gives an empty image (IsNull), drawn as the service's empty frame.
    CGLImage(char* data, int size);
    // A null image.
    CGLImage();
    ~CGLImage() override;

    enum { MAX_PICTURE_SIDE = 512 };
    bool IsNull() const { return m_bNull; }
    // Whether a texture holds pixels to draw.
    bool HasPixels() const { return !m_bNull && m_nTexture != 0 && m_nWidth > 0 && m_nHeight > 0; }
    // Decodes a PNG into RGBA rows, top row first; false for anything else or a side above maxSide.
    static bool DecodePng(const unsigned char* data, size_t size, std::vector<unsigned char>& rgba, int& w, int& h,
                          int maxSide);
    // The 2D colour key of a palette entry: magenta becomes transparent 0xFFFE, any other colour
    // 5-5-5-1 with alpha set.
    static unsigned short KeyColor(unsigned short e) {
        return e == 0xF81F ? 0xFFFE : static_cast<unsigned short>((e & 0xFFC0) | ((e & 0x1F) << 1) | 1);
    }
    unsigned int GetTexture() const { return m_nTexture; }

    unsigned int m_nTexture = 0;  // OpenGL texture name
    bool m_bNull = false;

private:
    // Keys the palette, flips and uploads data of the header's size; data is modified in place.
    void Upload(unsigned short format, unsigned short type, int width, int height, unsigned char* data, size_t size,
                bool flip);
};
