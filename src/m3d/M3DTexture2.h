// A 3D texture: a .gtx file (with the optional magenta colour key of eight-bit palettes) or 5-6-5
// pixels from memory, uploaded as one OpenGL texture. Loaded by the texture manager, meshes and the
// match renderer; the device binds it and blends it when it has alpha.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CStream;

enum GXTexFmt { GX_TEXFMT_NONE = 0 };

class CM3DTexture2 {
public:
    CM3DTexture2(const char* path, bool colourKey);
    CM3DTexture2(const void* pixels, int width, int height, const char* name);
    // A named placeholder without an OpenGL texture.
    CM3DTexture2(const void*, const void*, int, int, int, int, GXTexFmt, const char* name);
    virtual ~CM3DTexture2();
    CM3DTexture2(const CM3DTexture2&) = delete;
    CM3DTexture2& operator=(const CM3DTexture2&) = delete;

    // Replaces the texture by the 64 x 32 tile number `tile` of the 32-bit sheet at the stream's
    // position; 1 on success, 0 (texture kept) for a short sheet or a tile outside it.
    int ReCreateTexture(CStream& stream, const char* name, int tile, int, int);

    // What a .gtx file becomes before upload: the header's fields and the data block, the colour key
    // applied. Parse refuses (false, with a log line) a short file or an unknown format.
    struct Image {
        uint16_t format = 0, type = 0, width = 0, height = 0;
        std::vector<uint8_t> data;
    };
    static bool Parse(const uint8_t* file, size_t size, bool colourKey, Image& out);
    // Cuts the 64 x 32 tile `tile` out of a 32-bit sheet (.gtx bytes): tiles 48 pixels apart across and
    // 33 down with a 2-pixel margin, nine to a row. False, with a log line, for a tile outside the sheet.
    static bool CutFlagTile(const uint8_t* file, size_t size, int tile, Image& out);

    uint16_t m_nWidth = 0, m_nHeight = 0;  // pixels
    char m_szName[64] = {};
    uint32_t m_nTexture = 0;  // OpenGL texture name, 0 when none
    bool m_bAlpha = false;    // format 0x1908: the device blends it

private:
    void SetName(const char* path);
    void Upload(const Image& image);
};
