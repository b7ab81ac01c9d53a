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
    if (size < 1) return 0;
    const int tile = data[0] - 8;  // a few negative numbers too
    std::vector<uint8_t> file(data + 1, data + size);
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
