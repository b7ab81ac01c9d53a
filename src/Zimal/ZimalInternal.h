// The mixer's process-wide tables, shared by Zimal.cpp (interface) and Zimal_Mix.cpp (mixing).
#pragma once
#include <cstdint>
#include <vector>
#include "Zimal/Zimal.h"

namespace zimal {

struct Buffer {
    int id = -1;  // -1 free
    int flags = 0;
    int16_t* samples = nullptr;  // owned; kSpareBytes past the capacity are zero
    int usedBytes = 0;
    int capacityBytes = 0;
    int channels = 1;
    int frequency = 0;  // Hz
};

// A link of a source's buffer queue; items live in a pool and link by index (-1 ends).
struct BufferItem {
    int buffer = 0;
    int next = -1;
    bool inUse = false;
};

struct Source {
    int id = -1;  // -1 free
    int lockCounter = 0;
    int changeCounter = 0;
    int pitch = kZimalOne;  // 14-bit fixed point
    int gain = kZimalOne;   // 14-bit fixed point
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float referenceDistance = 1.0f;
    float maxDistance = 1.0f;
    bool relative = false;
    bool looping = false;
    int state = ZM_INITIAL;
    int position_ = 0;  // sample frame within the current buffer
    int fraction = 0;   // 14-bit fraction of a frame
    int offsetValue = 0;
    int offsetKind = 0;
    int type = ZM_UNDETERMINED;
    int current = -1;  // queue item being played
    int head = -1;     // first queue item
    int queued = 0;
    int processed = 0;
};

struct Listener {
    int gain = kZimalOne;
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float orientation[6] = {0, 0, -1, 0, 1, 0};
};

struct State {
    bool initialized = false;
    Listener listener;
    std::vector<Buffer> buffers;
    std::vector<Source> sources;
    std::vector<BufferItem> items;
    void* garbage[kZimalGarbageSize] = {};
    int garbageLength = 0;
    int garbageCursor = 0;
    std::vector<int32_t> process;  // kZimalMaxMix accumulators
};

constexpr int kSpareBytes = 32;  // interpolation may read one frame past the end

State& S();
Buffer* GetBuffer(unsigned id);
Source* GetSource(unsigned id);

}  // namespace zimal
