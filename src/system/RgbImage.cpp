/*
 * Loads a .gtx image in a single pass over the stream. The constructor parses the header, derives
 * the byte size from the pixel type, compares it with what the stream has left, and allocates only
 * then. Pixel pointer, ownership flag and size are set together at the end, so an early return
 * leaves nothing for the destructor to free.
 */
#include "system/RgbImage.h"
#include <cstdio>
#include <utility>
#include "osp/Log.h"
#include "system/GtxFormat.h"
#include "system/Stream.h"

CRgbImage::CRgbImage(CStream& stream) {
    m_nKind = KIND_RGB;
    unsigned char head[gtx::kHeaderSize];
    int available = stream.GetLength() - stream.GetPosition();
    if (available < gtx::kHeaderSize || stream.Read(head, gtx::kHeaderSize) != gtx::kHeaderSize) {
        AppLogException("CRgbImage: header truncated");
        return;
    }
    gtx::Header h = gtx::ParseHeader(head);
    m_bAlpha = h.format == gtx::FORMAT_RGBA;
    int bpp = (h.type == gtx::TYPE_565 || h.type == gtx::TYPE_4444) ? 16 : gtx::IsWideType(h.type) ? 32 : 0;
    if (bpp == 0) {
        AppLogException("CRgbImage: unknown pixel type 0x%04X", h.type);
        return;
    }
    int pitch = h.width * (bpp / 8);
    // Widened to 64 bits before multiplying, so a large height can't wrap the size and slip under
    // the check below. A 2 x 2 image of type 565 has pitch 4 and size 8.
    uint64_t size = static_cast<uint64_t>(pitch) * h.height;
    if (size > static_cast<uint64_t>(available - gtx::kHeaderSize)) {
        AppLogException("CRgbImage: pixel data truncated");
        return;
    }
    unsigned char* pixels = new unsigned char[static_cast<size_t>(size) + 1];
    stream.Read(pixels, static_cast<int>(size));
    if (bpp == 32) {
        ReverseRows(pixels, pitch, h.height);
        // R, G, B, A bytes become the word 0xAARRGGBB.
        for (size_t i = 0; i + 4 <= size; i += 4) std::swap(pixels[i], pixels[i + 2]);
    } else if (h.type == gtx::TYPE_4444) {
        ReverseRows(pixels, pitch, h.height);
    }
    m_nBitsPerPixel = static_cast<unsigned char>(bpp);
    m_pPixels = pixels;
    m_bOwnsPixels = true;
    SetSize(h.width, h.height, pitch);
}

CRgbImage::~CRgbImage() {
    if (m_bOwnsPixels) delete[] static_cast<unsigned char*>(m_pPixels);
}
