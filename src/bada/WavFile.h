// The WAV (RIFF) layout the sound engine reads and the content tools write: the chunk walk of the
// reader, and the canonical 44-byte header of a PCM file. Used by openALSoundEngine and tools/lib.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kWavFormatPcm = 1;
constexpr int kWavFormatExtensible = 0xFFFE;
constexpr int kWavHeaderSize = 44;  // "RIFF" size "WAVE", "fmt " 16 + 16 bytes, "data" size

// What the reader found; data points into the file it was given.
struct _WavInfo {
    int formatTag = 0;
    int channels = 0;
    int sampleRate = 0;  // Hz
    int bitsPerSample = 0;
    const uint8_t* data = nullptr;
    int dataSize = 0;  // bytes, whole sample frames
};

// Reads a RIFF WAV of PCM samples (8 or 16 bits, one or two channels). False for anything else,
// and for chunks that run past the end of the file.
bool ReadWav(const uint8_t* file, size_t size, _WavInfo& out);
