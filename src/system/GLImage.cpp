#include "system/GLImage.h"
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include "osp/Log.h"
#include "system/GtxFormat.h"
#include "system/Stream.h"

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
    std::vector<unsigned char> data(file + gtx::kHeaderSize, file + gtx::kHeaderSize + dataSize);
    Upload(h.format, h.type, h.width, h.height, data.data(), data.size(), flip);
}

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
            unsigned short e = static_cast<unsigned short>(data[i * 2] | data[i * 2 + 1] << 8);
            e = KeyColor(e);
            data[i * 2] = static_cast<unsigned char>(e);
            data[i * 2 + 1] = static_cast<unsigned char>(e >> 8);
        }
        uploadFormat =
            format == gtx::FORMAT_PALETTE4_RGB565 ? gtx::FORMAT_PALETTE4_RGB5_A1 : gtx::FORMAT_PALETTE8_RGB5_A1;
    }
    if (flip) ReverseRows(data + entries * 2, pitch, height);
    glGenTextures(1, &m_nTexture);
    glBindTexture(GL_TEXTURE_2D, m_nTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (entries) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, uploadFormat, width, height, 0, static_cast<GLsizei>(size), data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, data);
    }
    GLint filter = TEXTURE_LINEAR_FILTER ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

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

CGLImage::CGLImage(char*, int) {}

CGLImage::CGLImage() : m_bNull(true) {}

CGLImage::~CGLImage() {
    if (!m_bNull && m_nTexture != 0) glDeleteTextures(1, &m_nTexture);
}
