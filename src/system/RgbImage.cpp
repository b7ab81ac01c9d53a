#include "system/RgbImage.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "system/GtxFormat.h"
#include "system/Stream.h"

static void SwapRows(unsigned char* pixels, int pitch, int height) {
    std::vector<unsigned char> tmp(static_cast<size_t>(pitch));
    for (int i = 0; i < height / 2; ++i) {
        unsigned char* a = pixels + static_cast<size_t>(i) * pitch;
        unsigned char* b = pixels + static_cast<size_t>(height - 1 - i) * pitch;
        std::memcpy(tmp.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, tmp.data(), pitch);
    }
}

CRgbImage::CRgbImage(CStream& stream) {
    m_nKind = KIND_RGB;
    unsigned char head[gtx::kHeaderSize];
    int available = stream.GetLength() - stream.GetPosition();
    if (available < gtx::kHeaderSize || stream.Read(head, gtx::kHeaderSize) != gtx::kHeaderSize) {
        std::printf("CRgbImage: header truncated\n");
        return;
    }
    gtx::Header h = gtx::ParseHeader(head);
    m_bAlpha = h.format == gtx::FORMAT_RGBA;
    int bpp = (h.type == gtx::TYPE_565 || h.type == gtx::TYPE_4444) ? 16 : gtx::IsWideType(h.type) ? 32 : 0;
    if (bpp == 0) {
        std::printf("CRgbImage: unknown pixel type 0x%04X\n", h.type);
        return;
    }
    int pitch = h.width * (bpp / 8);
    uint64_t size = static_cast<uint64_t>(pitch) * h.height;
    if (size > static_cast<uint64_t>(available - gtx::kHeaderSize)) {
        std::printf("CRgbImage: pixel data truncated\n");
        return;
    }
    unsigned char* pixels = new unsigned char[static_cast<size_t>(size) + 1];
    stream.Read(pixels, static_cast<int>(size));
    if (bpp == 32) {
        SwapRows(pixels, pitch, h.height);
        // R, G, B, A bytes become the word 0xAARRGGBB.
        for (size_t i = 0; i + 4 <= size; i += 4) std::swap(pixels[i], pixels[i + 2]);
    } else if (h.type == gtx::TYPE_4444) {
        SwapRows(pixels, pitch, h.height);
    }
    m_nBitsPerPixel = static_cast<unsigned char>(bpp);
    m_pPixels = pixels;
    m_bOwnsPixels = true;
    SetSize(h.width, h.height, pitch);
}

CRgbImage::~CRgbImage() {
    if (m_bOwnsPixels) delete[] static_cast<unsigned char*>(m_pPixels);
}
