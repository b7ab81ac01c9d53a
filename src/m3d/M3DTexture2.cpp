/*
 * Turns .gtx images, flag sheets and raw 16-bit pixels into OpenGL textures. Parse and CutFlagTile
 * check the bytes and fill an Image without touching OpenGL; Upload then creates the texture from
 * it and records size and alpha. The object owns the texture name and deletes it in the
 * destructor, so creation, replacement and destruction need a current OpenGL context. Refused
 * input is logged, and no texture is created from it.
 */
#include "m3d/M3DTexture2.h"
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <cstring>
#include "osp/Log.h"
#include "system/GtxFormat.h"
#include "system/MemoryStream.h"

namespace {

// Both sides are powers of two, which OpenGL ES 1 requires of textures without an extension.
const int kTileW = 64, kTileH = 32;

void SetFilters(uint16_t format) {
    // Palettes with one-bit alpha are sampled without blending, so keyed-out texels do not bleed
    // their colour into neighbours. The minifying filter must be set because the OpenGL default
    // expects mipmaps, and none are uploaded.
    const GLint filter = format == gtx::FORMAT_PALETTE8_RGB5_A1 ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

bool CM3DTexture2::Parse(const uint8_t* file, size_t size, bool colourKey, Image& out) {
    if (!file || size < static_cast<size_t>(gtx::kHeaderSize)) {
        AppLogException("[M3DTexture2] refused: shorter than a .gtx header");
        return false;
    }
    const gtx::Header h = gtx::ParseHeader(file);
    // A size of 0 is the sign of a format that DataSize does not know.
    const uint64_t need = gtx::DataSize(h);
    if (need == 0) {
        AppLogException("[M3DTexture2] refused: unknown .gtx format 0x%04X", h.format);
        return false;
    }
    // The subtraction cannot go below zero, since the header size was checked above.
    if (size - gtx::kHeaderSize < need) {
        AppLogException("[M3DTexture2] refused: .gtx data shorter than %ux%u needs", h.width, h.height);
        return false;
    }
    out.format = h.format;
    out.type = h.type;
    out.width = h.width;
    out.height = h.height;
    out.data.assign(file + gtx::kHeaderSize, file + gtx::kHeaderSize + need);
    // The data opens with 256 two-byte palette entries, low byte first; the pixel indices after
    // them stay unchanged.
    if (colourKey && h.format == gtx::FORMAT_PALETTE8_RGB565) {
        for (int i = 0; i < 256; ++i) {
            uint16_t e = static_cast<uint16_t>(out.data[2 * i] | out.data[2 * i + 1] << 8);
            const uint16_t alpha = e == gtx::kColorKey565 ? 0 : 1;
            // Repacks 5-6-5 as 5-5-5-1: red and the top five green bits stay, blue moves up one
            // bit, and bit 0 becomes alpha. Green 0x07E0 turns into 0x07C1 unless it is the key
            // colour, whose alpha is 0.
            e = static_cast<uint16_t>((e & 0xFFC0) | ((e << 1) & 0x3E) | alpha);
            out.data[2 * i] = static_cast<uint8_t>(e);
            out.data[2 * i + 1] = static_cast<uint8_t>(e >> 8);
        }
        out.format = gtx::FORMAT_PALETTE8_RGB5_A1;
    }
    return true;
}

bool CM3DTexture2::CutFlagTile(const uint8_t* file, size_t size, int tile, Image& out) {
    if (!file || size < static_cast<size_t>(gtx::kHeaderSize)) {
        AppLogException("[M3DTexture2] refused: flag sheet shorter than a .gtx header");
        return false;
    }
    const gtx::Header h = gtx::ParseHeader(file);
    if ((h.format != gtx::FORMAT_RGB && h.format != gtx::FORMAT_RGBA) || !gtx::IsWideType(h.type)) {
        AppLogException("[M3DTexture2] refused: flag sheet is not a 32-bit image");
        return false;
    }
    // Computed in 64 bits so that large header dimensions cannot wrap and pass the length check.
    const uint64_t need = static_cast<uint64_t>(h.width) * h.height * 4;
    if (size - gtx::kHeaderSize < need) {
        AppLogException("[M3DTexture2] refused: flag sheet shorter than its header says");
        return false;
    }
    const int row = tile / 9, col = tile % 9;
    // Nine tiles make a row, starting 48 pixels apart across and 33 down, with an inset of 2. Tile
    // 10 is row 1, column 1 and starts at (50, 35). A cut is 64 wide, so neighbouring cuts share
    // 16 columns.
    const int x0 = 48 * col + 2, y0 = 33 * row + 2;
    // Both far edges must lie inside the sheet, or the row copies below would read other rows or
    // run past the data.
    if (tile < 0 || x0 + kTileW > h.width || y0 + kTileH > h.height) {
        AppLogException("[M3DTexture2] refused: flag tile %d outside the %ux%u sheet", tile, h.width, h.height);
        return false;
    }
    out.format = h.format;
    out.type = h.type;
    out.width = kTileW;
    out.height = kTileH;
    out.data.resize(kTileW * kTileH * 4);
    const uint8_t* pixels = file + gtx::kHeaderSize;
    for (int i = 0; i < kTileH; ++i)
        std::memcpy(&out.data[i * kTileW * 4], pixels + (static_cast<size_t>(y0 + i) * h.width + x0) * 4, kTileW * 4);
    return true;
}

void CM3DTexture2::SetName(const char* path) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (!path) return;
    // Cuts after the first backslash, not the last: a\b\c becomes b\c. Longer names are truncated,
    // and the cleared buffer keeps them terminated.
    const char* slash = std::strchr(path, '\\');
    std::strncpy(m_szName, slash ? slash + 1 : path, sizeof m_szName - 1);
}

// Makes a new texture name and overwrites m_nTexture, so a caller replacing a texture has to
// delete the old one first.
void CM3DTexture2::Upload(const Image& img) {
    GLuint name = 0;
    glGenTextures(1, &name);
    m_nTexture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed without padding. A 16-bit image 3 pixels wide has 6-byte rows, which the
    // default alignment of 4 would read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (img.format == gtx::FORMAT_RGB || img.format == gtx::FORMAT_RGBA) {
        // 32-bit pixels are four bytes whatever the format says, so they go up as RGBA bytes.
        const bool wide = gtx::IsWideType(img.type);
        const GLenum fmt = wide ? GL_RGBA : img.format;
        glTexImage2D(GL_TEXTURE_2D, 0, fmt, img.width, img.height, 0, fmt, wide ? GL_UNSIGNED_BYTE : img.type,
                     img.data.data());
    } else {
        // Palette and indices go up as one block; level 0 means a single image without mipmaps.
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, img.format, img.width, img.height, 0,
                               static_cast<GLsizei>(img.data.size()), img.data.data());
    }
    SetFilters(img.format);
    m_nWidth = img.width;
    m_nHeight = img.height;
    // CM3DDevice2::SetTexture turns blending on by this flag. A colour-keyed palette leaves it
    // false despite its alpha bit.
    m_bAlpha = img.format == gtx::FORMAT_RGBA;
}

CM3DTexture2::CM3DTexture2(const char* path, bool colourKey) {
    SetName(path);
    if (!path) return;
    CMemoryStream s(path);
    Image img;
    // A negative stream length counts as 0, which Parse refuses; otherwise the cast would make it
    // huge.
    if (Parse(s.GetBuffer(), static_cast<size_t>(s.GetLength() > 0 ? s.GetLength() : 0), colourKey, img))
        Upload(img);
    else
        AppLogException("[M3DTexture2] cannot load \"%s\"", path);
    s.Close();
}

// Takes tightly packed 5-6-5 pixels, two bytes each, and does not convert them.
CM3DTexture2::CM3DTexture2(const void* pixels, int width, int height, const char* name) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
    // The size fields are 16-bit, so larger sides are refused. The name is already set by then,
    // but no texture is made.
    if (!pixels || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    m_nTexture = tex;
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels);
    SetFilters(gtx::FORMAT_RGB);
    m_nWidth = static_cast<uint16_t>(width);
    m_nHeight = static_cast<uint16_t>(height);
}

// Keeps the name alone; the pixel and palette arguments are not used and no texture is created.
CM3DTexture2::CM3DTexture2(const void*, const void*, int, int, int, int, GXTexFmt, const char* name) {
    std::memset(m_szName, 0, sizeof m_szName);
    std::strncpy(m_szName, name ? name : "--DataLoad--", sizeof m_szName - 1);
}

CM3DTexture2::~CM3DTexture2() {
    if (m_nTexture) {
        GLuint name = m_nTexture;
        glDeleteTextures(1, &name);
    }
}

int CM3DTexture2::ReCreateTexture(CStream& stream, const char* name, int tile, int, int) {
    const int start = stream.GetPosition();
    // The sheet is read from the current stream position, so the caller must place the stream at
    // its header.
    const int64_t left = int64_t(stream.GetLength()) - start;
    if (left < gtx::kHeaderSize) {
        AppLogException("[M3DTexture2] refused: flag sheet shorter than a .gtx header");
        return 0;
    }
    uint8_t head[gtx::kHeaderSize];
    stream.Read(head, gtx::kHeaderSize);
    const gtx::Header h = gtx::ParseHeader(head);
    const uint64_t bytes = static_cast<uint64_t>(h.width) * h.height * (gtx::IsWideType(h.type) ? 4 : 2);
    // Checked before the buffer is allocated, so the header cannot ask for more memory than the
    // stream has data.
    if (bytes > static_cast<uint64_t>(left - gtx::kHeaderSize)) {
        AppLogException("[M3DTexture2] refused: flag sheet shorter than its header says");
        return 0;
    }
    std::vector<uint8_t> file(gtx::kHeaderSize + bytes);
    // The header goes back in front of the pixels because CutFlagTile parses a complete file
    // image.
    std::memcpy(file.data(), head, gtx::kHeaderSize);
    stream.Read(file.data() + gtx::kHeaderSize, static_cast<int>(bytes));
    Image img;
    if (!CutFlagTile(file.data(), file.size(), tile, img)) return 0;
    // The old texture is deleted once the new tile has been cut, so a refused sheet or tile leaves
    // the current flag in place.
    if (m_nTexture) {
        GLuint old = m_nTexture;
        glDeleteTextures(1, &old);
        m_nTexture = 0;
    }
    Upload(img);
    // A null name keeps the present one.
    if (name) SetName(name);
    return 1;
}
