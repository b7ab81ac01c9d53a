// The WAV reader on arbitrary bytes: it must accept or refuse without reading outside the input, and
// what it accepts must lie inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "bada/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    _WavInfo w;
    if (ReadWav(data, size, w)) {
        if (w.data < data || w.dataSize < 0 || w.data + w.dataSize > data + size) std::abort();
        volatile uint8_t sum = 0;
        for (int i = 0; i < w.dataSize; ++i) sum = sum + w.data[i];
    }
    return 0;
}
