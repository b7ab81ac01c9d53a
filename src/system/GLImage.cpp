/*
 * Turns .gtx data, PNG pictures or a blank square into one OpenGL ES texture for each image. Both
 * .gtx constructors check the header against the bytes present and pass a private copy of the data
 * to Upload, which changes it in place before handing it to OpenGL. PNG data goes through
 * DecodePng first and then takes the same path as RGBA. The destructor deletes the texture, so
 * creation and destruction both need the OpenGL context.
 */
#include "system/GLImage.h"
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <png.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include "osp/Log.h"
#include "system/GtxFormat.h"
#include "system/Stream.h"

// Read at each upload, so a change affects later textures only; the blank square is always linear.
int TEXTURE_LINEAR_FILTER = 1;

// Checks a header against the bytes that follow it; the log line names what is wrong.
static bool CheckGtx(const gtx::Header& h, uint64_t available, uint64_t& size) {
    if (gtx::BitsPerPixel(h) == 0) {
        AppLogException("CGLImage: unknown texture format 0x%04X", h.format);
        return false;
    }
    size = gtx::DataSize(h);
    if (size > available) {
        AppLogException("CGLImage: texture data truncated (%llu of %llu bytes)",
                        static_cast<unsigned long long>(available), static_cast<unsigned long long>(size));
        return false;
    }
    return true;
}

// Reads from the stream's current position and closes the stream on every path, failures included.
// A failed image has no texture of its own, though its kind may already be set.
CGLImage::CGLImage(CStream& stream, bool flip) {
    unsigned char head[gtx::kHeaderSize];
    int available = stream.GetLength() - stream.GetPosition();
    if (available < gtx::kHeaderSize || stream.Read(head, gtx::kHeaderSize) != gtx::kHeaderSize) {
        AppLogException("CGLImage: texture header truncated");
        stream.Close();
        return;
    }
    gtx::Header h = gtx::ParseHeader(head);
    m_nKind = h.format;
    uint64_t size = 0;
    if (!CheckGtx(h, static_cast<uint64_t>(available - gtx::kHeaderSize), size)) {
        stream.Close();
        return;
    }
    std::vector<unsigned char> data(static_cast<size_t>(size));
    int got = size ? stream.Read(data.data(), static_cast<int>(size)) : 0;
    stream.Close();
    if (static_cast<uint64_t>(got) != size) {
        AppLogException("CGLImage: texture data truncated");
        return;
    }
    Upload(h.format, h.type, h.width, h.height, data.data(), data.size(), flip);
}

CGLImage::CGLImage(const unsigned char* file, size_t size, bool flip) {
    if (!file || size < static_cast<size_t>(gtx::kHeaderSize)) {
        AppLogException("CGLImage: texture header truncated");
        return;
    }
    gtx::Header h = gtx::ParseHeader(file);
    m_nKind = h.format;
    uint64_t dataSize = 0;
    if (!CheckGtx(h, size - gtx::kHeaderSize, dataSize)) return;
    // Copied because Upload rewrites palette entries and may reverse rows, while the caller's
    // bytes are const.
    std::vector<unsigned char> data(file + gtx::kHeaderSize, file + gtx::kHeaderSize + dataSize);
    Upload(h.format, h.type, h.width, h.height, data.data(), data.size(), flip);
}

// Takes data laid out as an optional palette of 16-bit entries followed by the pixels, and
// modifies it. The new texture stays bound afterwards.
void CGLImage::Upload(unsigned short format, unsigned short type, int width, int height, unsigned char* data,
                      size_t size, bool flip) {
    gtx::Header h;
    h.format = format;
    h.type = type;
    h.width = static_cast<uint16_t>(width);
    h.height = static_cast<uint16_t>(height);
    m_nKind = format;
    m_bAlpha = format == gtx::FORMAT_RGBA;
    m_nBitsPerPixel = static_cast<unsigned char>(gtx::BitsPerPixel(h));
    int pitch = gtx::RowPitch(h);
    SetSize(width, height, pitch);

    int entries = gtx::PaletteEntries(h);
    unsigned short uploadFormat = format;
    if (entries) {
        for (int i = 0; i < entries; ++i) {
            // Entries are stored low byte first and go back the same way after KeyColor. The
            // upload format then changes to the RGB5_A1 palette of the same index size, leaving
            // the total size as it was.
            unsigned short e = static_cast<unsigned short>(data[i * 2] | data[i * 2 + 1] << 8);
            e = KeyColor(e);
            data[i * 2] = static_cast<unsigned char>(e);
            data[i * 2 + 1] = static_cast<unsigned char>(e >> 8);
        }
        uploadFormat =
            format == gtx::FORMAT_PALETTE4_RGB565 ? gtx::FORMAT_PALETTE4_RGB5_A1 : gtx::FORMAT_PALETTE8_RGB5_A1;
    }
    // Only the rows are reversed; the palette must stay in front. With 16 entries the rows begin
    // at byte 32.
    if (flip) ReverseRows(data + entries * 2, pitch, height);
    glGenTextures(1, &m_nTexture);
    glBindTexture(GL_TEXTURE_2D, m_nTexture);
    // Rows follow each other without padding. At the default alignment of 4, a row of 9 bytes
    // would be read as 12 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (entries) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, uploadFormat, width, height, 0, static_cast<GLsizei>(size), data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, data);
    }
    // The minifying filter has to be set: its default expects mipmaps, and a texture without them
    // would not be complete.
    GLint filter = TEXTURE_LINEAR_FILTER ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Makes a square texture with no picture. RGB and RGBA start zeroed, using 4 bytes per pixel for
// wide types and 2 otherwise, so a wide side of 64 takes 16384 bytes; other formats start with
// undefined contents. A negative size becomes 0.
CGLImage::CGLImage(int size, unsigned short format, unsigned short type) {
    bool wide = gtx::IsWideType(type);
    m_nKind = format;
    m_bAlpha = format == gtx::FORMAT_RGBA;
    m_nBitsPerPixel = wide ? 32 : 16;
    if (size < 0) size = 0;
    SetSize(size, size, size * (wide ? 4 : 2));
    std::vector<unsigned char> zeros;
    if (format == gtx::FORMAT_RGB || format == gtx::FORMAT_RGBA)
        zeros.assign(static_cast<size_t>(size) * size * (wide ? 4 : 2), 0);
    glGenTextures(1, &m_nTexture);
    glBindTexture(GL_TEXTURE_2D, m_nTexture);
    // OpenGL ES has no storage unless the internal format equals the format.
    glTexImage2D(GL_TEXTURE_2D, 0, format, size, size, 0, format, type, zeros.empty() ? nullptr : zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

CGLImage::CGLImage(char* data, int size) {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (!data || size <= 0 ||
        !DecodePng(reinterpret_cast<const unsigned char*>(data), static_cast<size_t>(size), rgba, w, h,
                   MAX_PICTURE_SIDE)) {
        // Marks the image as null, so the destructor leaves OpenGL alone.
        m_bNull = true;
        return;
    }
    // Rows go up bottom first, as the 2D images of the packs do.
    Upload(gtx::FORMAT_RGBA, gtx::TYPE_UNSIGNED_BYTE, w, h, rgba.data(), rgba.size(), true);
}

namespace {

struct PngSource {
    const unsigned char* data;
    size_t size, at;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
    PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // The subtraction cannot wrap, as at never passes size, whereas at + n could overflow.
    // png_error does not return; it jumps back to the setjmp in DecodePng.
    if (n > src->size - src->at) png_error(png, "picture truncated");
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
}

// A damaged picture is the sender's fault, not the game's: no console line for it.
void QuietPngWarning(png_structp, png_const_charp) {}

}  // namespace

// Fills rgba with tightly packed rows, top row first. Callers must go by the result: a bad
// signature returns before rgba is touched, while a later decoding error empties it.
bool CGLImage::DecodePng(const unsigned char* data, size_t size, std::vector<unsigned char>& rgba, int& w, int& h,
                         int maxSide) {
    w = h = 0;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    PngSource src = {data, size, 0};
    // Declared before setjmp so that a jump out of libpng skips no destructor and the row pointers
    // are still released.
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        rgba.clear();
        w = h = 0;
        return false;
    }
    png_set_read_fn(png, &src, ReadPngBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Checked before the pixel buffer is allocated, so a header claiming a huge picture costs no
    // memory.
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(maxSide) ||
        height > static_cast<png_uint_32>(maxSide))
        png_error(png, "picture too large");
    // Every kind of PNG to 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque alpha only where the picture has none; existing transparency is kept.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes whole rows through the pointers set below, so a row must be exactly width * 4
    // bytes, 400 for a width of 100. A longer one would run into the next row or past the buffer.
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unexpected row size");
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    rows.resize(height);
    // The pointers lead into rgba, which must not be resized until the image has been read.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = &rgba[static_cast<size_t>(y) * width * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

CGLImage::CGLImage() : m_bNull(true) {}

CGLImage::~CGLImage() {
    // Name 0 means no texture was created.
    if (!m_bNull && m_nTexture != 0) glDeleteTextures(1, &m_nTexture);
}
