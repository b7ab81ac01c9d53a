// Writes PCM WAV files in the layout the sound engine reads (bada/WavFile.h): the canonical
// 44-byte header then the samples. Used by the content builder and by the sound tests.
#pragma once
#include <cstdint>
#include <vector>

namespace kvtools {

// 16-bit samples, interleaved when channels is 2.
std::vector<uint8_t> WriteWav16(const std::vector<int16_t>& samples, int rate, int channels = 1);
// 8-bit unsigned samples (128 is silence).
std::vector<uint8_t> WriteWav8(const std::vector<uint8_t>& samples, int rate, int channels = 1);

}  // namespace kvtools
