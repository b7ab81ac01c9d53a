// The mixer's inner loop: every playing source, resampled to the output's rate, into 32-bit
// accumulators, then clamped to 16 bits. Integer only, except the distance test on positions.
#include <cmath>
#include "Zimal/ZimalInternal.h"

using namespace zimal;

namespace {

constexpr int kMaxGain = 16 * kZimalOne;  // keeps 63 sources within the 32-bit accumulators

// The source's gain after the listener's and the distance rule.
int SourceGain(const Source& src) {
    const Listener& l = S().listener;
    int64_t g = (static_cast<int64_t>(l.gain) * src.gain) >> 14;
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = src.relative ? src.position[i] : src.position[i] - l.position[i];
    float sq = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (sq > 1e-6f) {
        float dist = std::sqrt(sq) / 4;
        float r = src.referenceDistance;
        if (dist < r) dist = r;
        float ratio = r / dist;  // at most 1: beyond four reference distances the source is silent
        g *= static_cast<int>(ratio);
    }
    if (g > kMaxGain) g = kMaxGain;
    return static_cast<int>(g);
}

// Samples of frame p: mono as it is, two channels averaged.
inline int FrameAt(const int16_t* s, int channels, int p) {
    if (channels == 2) return (s[2 * p] + s[2 * p + 1]) / 2;
    return s[p];
}

// Mixes one source into acc[0..count); returns when it ends or the count is used up.
void MixSource(Source& src, int32_t* acc, int count) {
    std::vector<BufferItem>& items = S().items;
    int p = src.position_, fraction = src.fraction, item = src.current, state = src.state;
    int processed = src.processed;
    int out = 0;
    int gain = SourceGain(src);
    while (out < count && state == ZM_PLAYING && item >= 0) {
        const Buffer* b = GetBuffer(static_cast<unsigned>(items[item].buffer));
        if (!b || !b->samples || b->channels < 1 || b->channels > 2 || b->usedBytes <= 0) break;
        int c = b->channels;
        int frames = b->usedBytes / (c * 2);
        if (frames < 2) break;
        // Resampled to the output's rate, so every sound keeps its own pitch.
        int64_t step64 = static_cast<int64_t>(b->frequency) * src.pitch / kZimalOutputRate;
        if (step64 <= 0) step64 = 1;
        if (step64 > 64 * kZimalOne) step64 = 64 * kZimalOne;
        int step = static_cast<int>(step64);
        const int16_t* s = b->samples;
        if (step == kZimalOne && fraction == 0) {
            while (out < count && p < frames) {
                acc[out++] += static_cast<int32_t>((static_cast<int64_t>(gain) * FrameAt(s, c, p)) >> 14);
                ++p;
            }
        } else {
            while (out < count && p < frames) {
                int a = FrameAt(s, c, p);
                int next = FrameAt(s, c, p + 1);  // one past the end reads the zeroed spare bytes
                int v = a + (((next - a) * fraction) >> 14);
                acc[out++] += static_cast<int32_t>((static_cast<int64_t>(gain) * v) >> 14);
                fraction += step;
                p += fraction >> 14;
                fraction &= 0x3FFF;
            }
        }
        if (p < frames) break;
        // End of this buffer.
        int next = items[item].next;
        if (next >= 0) {
            ++processed;
            p -= frames;
            item = next;
        } else if (src.looping) {
            if (item == src.head)
                p %= frames;
            else
                p -= frames;
            item = src.head;
            processed = 0;
        } else {
            ++processed;
            state = ZM_STOPPED;
            p = fraction = 0;
            item = src.head;
        }
    }
    src.position_ = p;
    src.fraction = fraction;
    src.current = item;
    src.state = state;
    src.processed = processed > src.queued ? src.queued : processed;
    if (src.current < 0) {
        src.state = ZM_STOPPED;
        src.position_ = src.fraction = 0;
    }
}

}  // namespace

void zimalMixMono16(int16_t* out, int count) {
    State& s = S();
    if (!out || count <= 0 || !s.initialized) return;
    if (count > kZimalMaxMix) count = kZimalMaxMix;
    int32_t* acc = s.process.data();
    for (int i = 0; i < count; ++i) acc[i] = 0;
    for (size_t id = 1; id < s.sources.size(); ++id) {
        Source& src = s.sources[id];
        if (src.id < 0 || src.lockCounter != 0 || src.head < 0 || src.state != ZM_PLAYING) continue;
        MixSource(src, acc, count);
    }
    for (int i = 0; i < count; ++i) {
        int32_t v = acc[i];
        out[i] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
    zimalGc();
}
