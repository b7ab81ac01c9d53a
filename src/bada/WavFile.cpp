#include "bada/WavFile.h"
#include <cctype>
#include <cstring>

static uint32_t Le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
static int Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

static bool SameName(const uint8_t* p, const char* name) {
    for (int i = 0; i < 4; ++i)
        if (std::tolower(p[i]) != std::tolower(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Walks chunks from pos until one named name; pos then points at its header. A chunk of size 0 or
// one that does not fit ends the walk in failure.
static bool FindChunk(const uint8_t* file, size_t size, size_t& pos, const char* name) {
    while (pos + 8 <= size) {
        uint32_t len = Le32(file + pos + 4);
        if (SameName(file + pos, name)) return true;
        if (len == 0) return false;
        if (len > size - pos - 8) return false;
        pos += 8 + static_cast<size_t>(len);
    }
    return false;
}

bool ReadWav(const uint8_t* file, size_t size, _WavInfo& out) {
    out = _WavInfo();
    if (!file || size < 12 || !SameName(file, "RIFF")) return false;
    size_t pos = 12;
    if (!FindChunk(file, size, pos, "fmt ")) return false;
    uint32_t fmtLen = Le32(file + pos + 4);
    if (fmtLen < 16 || fmtLen > size - pos - 8) return false;
    const uint8_t* fmt = file + pos + 8;
    _WavInfo w;
    w.formatTag = Le16(fmt);
    w.channels = Le16(fmt + 2);
    w.sampleRate = static_cast<int>(Le32(fmt + 4) & 0x7FFFFFFF);
    w.bitsPerSample = Le16(fmt + 14);
    if (w.formatTag != kWavFormatPcm && w.formatTag != kWavFormatExtensible) return false;
    if (w.channels < 1 || w.channels > 2) return false;
    if (w.bitsPerSample != 8 && w.bitsPerSample != 16) return false;
    if (w.sampleRate < 1000 || w.sampleRate > 192000) return false;
    pos += 8 + fmtLen;
    if (!FindChunk(file, size, pos, "data")) return false;
    size_t len = Le32(file + pos + 4);
    // A data chunk longer than the file (a cut-off download) plays what is there.
    if (len > size - pos - 8) len = size - pos - 8;
    size_t frame = static_cast<size_t>(w.channels) * (w.bitsPerSample / 8);
    len -= len % frame;
    w.data = file + pos + 8;
    w.dataSize = static_cast<int>(len > 0x7FFFFFF0u ? 0x7FFFFFF0u - 0x7FFFFFF0u % frame : len);
    out = w;
    return true;
}
