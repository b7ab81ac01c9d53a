// Common base of the 2D images: CGLImage (a texture on screen), CRgbImage and CIndexedImage (pixels
// in memory for the software raster) and CMutableImage (a buffer the software raster draws into).
#pragma once

class CImage {
public:
    enum { KIND_INDEXED = 0, KIND_RGB = 1, KIND_MUTABLE = 2 };  // a CGLImage's kind is its GL format
    enum { FLAG_KEYED = 2 };

    CImage() {}
    virtual ~CImage() {}

    // Stores the sizes, clears the trim insets and computes the size code.
    void SetSize(int w, int h, int pitch);
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsKeyed() const { return (m_nFlags & FLAG_KEYED) != 0; }
    // Exchanges row i with row height-1-i for i below height / 2.
    static void ReverseRows(unsigned char* rows, int pitch, int height);

    // Trim insets in texels; they shrink the texture rectangle of every region drawn by OpenGL.
    float m_fInsetLeft = 0, m_fInsetTop = 0, m_fInsetRight = 0, m_fInsetBottom = 0;
    int m_nKind = 0;
    bool m_bAlpha = false;
    unsigned char m_nBitsPerPixel = 0;
    unsigned char m_nFlags = 0;
    // log2(pitch) in the low four bits, log2(height) in the high four; 255 unless both are powers of two.
    unsigned char m_nSizeCode = 255;
    unsigned int m_nColorKey = 0;
    void* m_pPixels = nullptr;
    unsigned short m_nWidth = 0, m_nHeight = 0;  // pixels
    unsigned short m_nPitch = 0;                 // bytes per row

private:
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
};
