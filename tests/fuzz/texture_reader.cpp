// The 3D texture reader on arbitrary .gtx bytes, with and without the colour key, and the flag-sheet
// tile cut with a tile number from the first byte. Nothing is read outside the input; an accepted file
// holds exactly the data its header needs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "m3d/M3DTexture2.h"
#include "system/GtxFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int tile = (data[0] >> 1) - 8;  // a few negative numbers too
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1) {
        // A header of a known format and a small size, so that the data checks are reached often.
        static const uint16_t kFormats[4] = {gtx::FORMAT_RGB, gtx::FORMAT_RGBA, gtx::FORMAT_PALETTE4_RGB565,
                                             gtx::FORMAT_PALETTE8_RGB565};
        static const uint16_t kTypes[3] = {gtx::TYPE_565, gtx::TYPE_UNSIGNED_BYTE, gtx::TYPE_4444};
        const uint16_t f = kFormats[data[1] % 4], t = kTypes[data[2] % 3];
        const uint8_t w = static_cast<uint8_t>(1 + data[3] % 128), h = static_cast<uint8_t>(1 + data[2] % 64);
        const uint8_t header[gtx::kHeaderSize] = {static_cast<uint8_t>(f),
                                                  static_cast<uint8_t>(f >> 8),
                                                  static_cast<uint8_t>(t),
                                                  static_cast<uint8_t>(t >> 8),
                                                  w,
                                                  0,
                                                  h,
                                                  0,
                                                  0,
                                                  0,
                                                  0,
                                                  0};
        file.insert(file.begin(), header, header + gtx::kHeaderSize);
    }
    for (bool key : {false, true}) {
        CM3DTexture2::Image img;
        if (CM3DTexture2::Parse(file.data(), file.size(), key, img)) {
            gtx::Header h = gtx::ParseHeader(file.data());
            if (img.data.size() != gtx::DataSize(h)) std::abort();
        }
    }
    CM3DTexture2::Image t;
    if (CM3DTexture2::CutFlagTile(file.data(), file.size(), tile, t) && t.data.size() != 64 * 32 * 4) std::abort();
    return 0;
}
