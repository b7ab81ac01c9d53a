// A bitmap loader of the kit palettes: a name, a 16-bit pixel buffer of the size Init gives, and the
// packing of 8-8-8 colours into 5-5-5 with bit 15 marking the pixels that are not the magenta key.
// LoadFromBMPFile reads no file in this system, so a loader's buffers stay empty and the kit palettes
// keep their own colours. CM3DXBitmapPalLoader is the one-byte-per-pixel form.
#pragma once
#include <new>
#include <string>

class CM3DXBitmapLoader {
public:
    explicit CM3DXBitmapLoader(const char* name);
    virtual ~CM3DXBitmapLoader();

    const char* Name() const { return m_strName.c_str(); }
    // Reads nothing; false, since nothing was loaded.
    virtual bool LoadFromBMPFile(const char* name);
    // Stores the size, the masks width - 1 and height - 1 and the positions of the lowest set bits of
    // width and height, and allocates width x height pixels (zeroed). False, with nothing allocated,
    // for a size that is not positive or a buffer that cannot be had.
    virtual bool Init(int width, int height);

    // (r >> 3) | (g >> 3) << 5 | (b >> 3) << 10, with bit 15 set unless the colour is (255, 0, 255).
    static unsigned short ConvertC888ToC555(int r, int g, int b);
    static unsigned short ConvertC888ToC555(unsigned int rgb);  // 0x00RRGGBB

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetWidthMask() const { return m_nWidthMask; }
    int GetHeightMask() const { return m_nHeightMask; }
    int GetWidthShift() const { return m_nWidthShift; }
    int GetHeightShift() const { return m_nHeightShift; }
    const unsigned short* GetPixels() const { return m_pPixels; }

protected:
    // The size part of Init; false for a size that is not positive.
    bool SetSize(int width, int height);
    // A zeroed buffer of width x height elements; null for a size that is not positive, more pixels
    // than can be addressed, or memory that cannot be had.
    template <typename T>
    static T* NewBuffer(int width, int height) {
        unsigned long n = PixelCount(width, height);
        return n ? new (std::nothrow) T[n]() : nullptr;
    }
    static unsigned long PixelCount(int width, int height);  // 0 for any of those sizes

    std::string m_strName;
    int m_nWidth = 0, m_nHeight = 0;            // pixels
    int m_nWidthMask = 0, m_nHeightMask = 0;    // width - 1, height - 1
    int m_nWidthShift = 0, m_nHeightShift = 0;  // bit positions of the lowest set bits
    unsigned short* m_pPixels = nullptr;        // 5-5-5 with bit 15, row after row

private:
    CM3DXBitmapLoader(const CM3DXBitmapLoader&) = delete;
    CM3DXBitmapLoader& operator=(const CM3DXBitmapLoader&) = delete;
};
