/*
 * Builds PCM WAV files in memory. WriteWav16 and WriteWav8 work out the data size, let Header
 * write the 44 bytes in front, then append the samples.
 */
#include "WavWriter.h"
#include "bada/WavFile.h"

namespace kvtools {

static void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

static void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Copies exactly four characters, so the string's terminating zero stays out of the file.
static void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

static std::vector<uint8_t> Header(uint32_t dataBytes, int rate, int channels, int bits) {
    std::vector<uint8_t> out;
    // Reserves room for the samples too, so that the callers can append them without reallocation.
    out.reserve(kWavHeaderSize + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36, plus the data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kWavFormatPcm);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second: 44100 Hz, 2 channels and 16 bits give 176400. The next field is the size
    // of one sample across all channels, here 4.
    Put32(out, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(out, static_cast<uint32_t>(channels * bits / 8));
    Put16(out, static_cast<uint32_t>(bits));
    PutTag(out, "data");
    Put32(out, dataBytes);
    return out;
}

std::vector<uint8_t> WriteWav16(const std::vector<int16_t>& samples, int rate, int channels) {
    // samples already counts every channel's values, so the size is two bytes for each, whatever
    // channels is.
    std::vector<uint8_t> out = Header(static_cast<uint32_t>(samples.size() * 2), rate, channels, 16);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> WriteWav8(const std::vector<uint8_t>& samples, int rate, int channels) {
    std::vector<uint8_t> out = Header(static_cast<uint32_t>(samples.size()), rate, channels, 8);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

}  // namespace kvtools
