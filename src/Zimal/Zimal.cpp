// The mixer's interface: tables of buffers and sources, the listener, queues and deferred freeing.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "Zimal/ZimalInternal.h"

namespace zimal {

static State s_state;
State& S() { return s_state; }

// Ids index the table directly. Id 0, an id past the end and a freed record (id -1) all give null,
// so callers test only the pointer. It points into a vector: a later zimalCreateBuffers may grow
// the table and move its records, so it must not be kept across a creation.
Buffer* GetBuffer(unsigned id) {
    State& s = S();
    if (id == 0 || id >= s.buffers.size() || s.buffers[id].id < 0) return nullptr;
    return &s.buffers[id];
}

// Same rules as GetBuffer; the pointer holds until zimalCreateSounds next grows the table.
Source* GetSource(unsigned id) {
    State& s = S();
    if (id == 0 || id >= s.sources.size() || s.sources[id].id < 0) return nullptr;
    return &s.sources[id];
}

// Reuses the first pool slot not in use and appends one when there is none. Indices stay valid
// when the vector grows, which a pointer would not. The new item ends its chain until the caller
// links it.
static int NewItem(int buffer) {
    std::vector<BufferItem>& items = S().items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].inUse) {
            items[i] = {buffer, -1, true};
            return static_cast<int>(i);
        }
    }
    items.push_back({buffer, -1, true});
    return static_cast<int>(items.size() - 1);
}

// Gives the items of the queue back to the pool and leaves the source with no head, no current
// item and zero counts. State, type and play position are left to the caller.
static void ClearQueue(Source& src) {
    std::vector<BufferItem>& items = S().items;
    for (int i = src.head; i >= 0;) {
        int next = items[i].next;
        items[i].inUse = false;
        i = next;
    }
    src.head = src.current = -1;
    src.queued = src.processed = 0;
}

// 14-bit fixed point of a float, bounded so that later products stay in range.
static int ToFixed(float x) {
    // 0.5 becomes 8192, and 64.0 or more becomes 1,048,576. Both bounds come before the cast,
    // because converting an out-of-range double to int is undefined.
    double v = static_cast<double>(x) * kZimalOne;
    if (!(v < 64.0 * kZimalOne)) v = 64.0 * kZimalOne;  // also catches NaN
    if (v < 0) v = 0;
    return static_cast<int>(v);
}

// Takes the first n free records of a table (record 0 is reserved); the table grows up to max and
// creation stops when it is full.
template <typename Record>
static void TakeRecords(std::vector<Record>& table, int max, int n, unsigned* ids) {
    // When the table is full the remaining ids are left unwritten, so the caller must preset them
    // or test them afterwards. With max 64, slots 1 to 63 can be handed out.
    if (!ids) return;
    for (int k = 0; k < n; ++k) {
        // The lowest free slot wins: with 1 and 3 taken, two requests get 2 and 4.
        size_t slot = 1;
        while (slot < table.size() && table[slot].id >= 0) ++slot;
        if (slot == table.size()) {
            if (slot >= static_cast<size_t>(max)) return;
            table.push_back(Record());
        }
        // A reused slot still needs the defaults of a fresh record; setting the id is what marks
        // it taken.
        table[slot] = Record();
        table[slot].id = static_cast<int>(slot);
        ids[k] = static_cast<unsigned>(slot);
    }
}

// NaN, infinities, zero and subnormal numbers all fail, so what passes can be clamped and later
// divided by in SourceGain.
static bool UsableDistance(float v) { return std::isfinite(v) && std::fpclassify(v) == FP_NORMAL && v > 0; }

}  // namespace zimal

using namespace zimal;

void zimalInitialize() {
    if (S().initialized) zimalDestroy();
    State& s = S();
    s.listener = Listener();
    s.buffers.assign(1, Buffer());
    // Record 0 gets id 0 so that it does not look free, while GetBuffer still refuses it. That
    // leaves 0 to mean "no buffer".
    s.buffers[0].id = 0;
    s.sources.assign(1, Source());
    s.sources[0].id = 0;
    s.items.clear();
    s.process.assign(kZimalMaxMix, 0);
    s.garbageLength = s.garbageCursor = 0;
    // Set before the output opens: zimalMixMono16 returns without writing while this is false, and
    // it needs the accumulators sized above.
    s.initialized = true;
    alSoundOpenPlayback();
    alSoundResetPlayback();
}

void zimalDestroy() {
    State& s = S();
    if (!s.initialized) return;
    // The output stops first, so that no mixing call reads samples freed below. Replaced and
    // killed blocks have left the table for the garbage list, so the loop and zimalGcAll free
    // different blocks.
    alSoundStopPlayback();
    alSoundClosePlayback();
    for (Buffer& b : s.buffers) std::free(b.samples);
    zimalGcAll();
    s.buffers.clear();
    s.sources.clear();
    s.items.clear();
    s.process.clear();
    s.initialized = false;
}

// No effect on this device: the mixer keeps no error state.
int zimaGetError() { return 0; }

void zimalCreateBuffers(int n, unsigned* ids) {
    if (S().initialized) TakeRecords(S().buffers, kZimalMaxBuffers, n, ids);
}

void zimalKillBuffers(int n, const unsigned* ids) {
    if (!ids) return;
    for (int k = 0; k < n; ++k) {
        Buffer* b = GetBuffer(ids[k]);
        if (!b) continue;
        // The block is handed to the garbage list and the record reset, so the pointer has one
        // owner and zimalDestroy does not free it again.
        if (b->samples) zimalAddGarbage(b->samples);
        *b = Buffer();
    }
}

bool zimalValidBuffer(unsigned id) { return GetBuffer(id) != nullptr; }

void zimalSetBufferData(unsigned id, int format, const void* data, int size, int frequency) {
    Buffer* b = GetBuffer(id);
    if (!b || !data || size < 0) return;
    bool is16 = format == ZM_FORMAT_MONO16 || format == ZM_FORMAT_STEREO16;
    b->channels = (format == ZM_FORMAT_STEREO8 || format == ZM_FORMAT_STEREO16) ? 2 : 1;
    b->frequency = frequency;
    // Counts samples over both channels, not frames. Five bytes of 16-bit data give 2 samples and
    // 4 bytes, dropping the odd one; five bytes of 8-bit data give 5 samples and 10 bytes.
    int count = is16 ? size / 2 : size;
    int bytes = count * 2;
    // A block is replaced only when the new data does not fit, so a shorter sound reuses it and
    // capacityBytes keeps the larger size.
    if (bytes > b->capacityBytes || !b->samples) {
        void* p = std::malloc(static_cast<size_t>(bytes) + kSpareBytes);
        if (!p) return;
        if (b->samples) zimalAddGarbage(b->samples);
        b->samples = static_cast<int16_t*>(p);
        b->capacityBytes = bytes;
    }
    // The zeros follow the new data, not the capacity. In a reused block old samples would
    // otherwise come next, and the mixer, which reads frame p + 1, would blend them into the last
    // frame.
    std::memset(reinterpret_cast<uint8_t*>(b->samples) + bytes, 0, kSpareBytes);
    if (is16) {
        std::memcpy(b->samples, data, static_cast<size_t>(bytes));
    } else {
        const uint8_t* in = static_cast<const uint8_t*>(data);
        // 8-bit PCM is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (int i = 0; i < count; ++i) b->samples[i] = static_cast<int16_t>((in[i] - 128) * 256);
    }
    b->usedBytes = bytes;
}

void zimalCreateSounds(int n, unsigned* ids) {
    if (S().initialized) TakeRecords(S().sources, kZimalMaxSources, n, ids);
}

void zimalKillSounds(int n, const unsigned* ids) {
    if (!ids) return;
    for (int k = 0; k < n; ++k) {
        Source* src = GetSource(ids[k]);
        if (!src) continue;
        // The queue goes back first; overwriting the record would lose its head and leave the
        // items in use for good.
        ClearQueue(*src);
        *src = Source();
    }
}

bool zimalValidSound(unsigned id) { return GetSource(id) != nullptr; }

// ---- listener ----

void zimalSetEarf(int code, float v) {
    // A negative gain or NaN fails the comparison and leaves the old gain.
    if (code == ZM_GAIN && v >= 0) S().listener.gain = ToFixed(v);
}

void zimalSetEar3f(int code, float x, float y, float z) {
    // An orientation takes six values; three of them are not one.
    if (code == ZM_ORIENTATION) return;
    float v[3] = {x, y, z};
    zimalSetEarfv(code, v);
}

void zimalSetEarfv(int code, const float* v) {
    if (!v) return;
    Listener& l = S().listener;
    if (code == ZM_POSITION)
        std::memcpy(l.position, v, sizeof l.position);
    else if (code == ZM_VELOCITY)
        std::memcpy(l.velocity, v, sizeof l.velocity);
    else if (code == ZM_ORIENTATION)
        std::memcpy(l.orientation, v, sizeof l.orientation);
    else if (code == ZM_GAIN)
        zimalSetEarf(code, v[0]);
}

void zimalGetEarf(int code, float* v) {
    if (v && code == ZM_GAIN) *v = static_cast<float>(S().listener.gain) / kZimalOne;
}

void zimalGetEar3f(int code, float* x, float* y, float* z) {
    // Six floats, because ZM_ORIENTATION writes six even though three are handed out. A gain
    // arrives in x, and an unknown code gives zeros.
    float v[6] = {};
    zimalGetEarfv(code, v);
    if (x) *x = v[0];
    if (y) *y = v[1];
    if (z) *z = v[2];
}

void zimalGetEarfv(int code, float* v) {
    if (!v) return;
    const Listener& l = S().listener;
    if (code == ZM_POSITION)
        std::memcpy(v, l.position, sizeof l.position);
    else if (code == ZM_VELOCITY)
        std::memcpy(v, l.velocity, sizeof l.velocity);
    else if (code == ZM_ORIENTATION)
        std::memcpy(v, l.orientation, sizeof l.orientation);
    else if (code == ZM_GAIN)
        zimalGetEarf(code, v);
}

// ---- sources ----

void zimalSetSoundf(unsigned id, int code, float v) {
    Source* src = GetSource(id);
    if (!src) return;
    // Counted even when the value is refused below.
    ++src->changeCounter;
    switch (code) {
        case ZM_PITCH:
            // The floor keeps the stored pitch above 0: a pitch of 0 is stored as 0.001 * 16384,
            // cut to 16.
            if (v >= 0) src->pitch = ToFixed(v < 0.001f ? 0.001f : v);
            break;
        case ZM_GAIN:
            if (v >= 0) src->gain = ToFixed(v);
            break;
        case ZM_REFERENCE_DISTANCE:
        case ZM_MAX_DISTANCE: {
            if (!UsableDistance(v)) break;
            // A distance below 1 is stored as 1, so 0.25 reads back as 1.0.
            float d = v < 1.0f ? 1.0f : v;
            (code == ZM_REFERENCE_DISTANCE ? src->referenceDistance : src->maxDistance) = d;
            break;
        }
        case ZM_SEC_OFFSET:
        case ZM_SAMPLE_OFFSET:
        case ZM_BYTE_OFFSET:
            // The limit keeps the milliseconds below 2,000,000,000, which fits a 32-bit int; NaN
            // fails the test too.
            if (!(v >= 0 && v < 2e6f)) break;
            src->offsetKind = code;
            src->offsetValue = static_cast<int>(code == ZM_SEC_OFFSET ? v * 1000 : v);
            break;
        default: break;
    }
}

void zimalSetSound3f(unsigned id, int code, float x, float y, float z) {
    float v[3] = {x, y, z};
    zimalSetSoundfv(id, code, v);
}

void zimalSetSoundfv(unsigned id, int code, const float* v) {
    Source* src = GetSource(id);
    if (!src || !v) return;
    if (code == ZM_POSITION) {
        ++src->changeCounter;
        std::memcpy(src->position, v, sizeof src->position);
    } else if (code == ZM_VELOCITY) {
        ++src->changeCounter;
        std::memcpy(src->velocity, v, sizeof src->velocity);
    } else {
        // zimalSetSoundf counts the change itself, so this branch does not.
        zimalSetSoundf(id, code, v[0]);
    }
}

void zimalSetSoundi(unsigned id, int code, int v) {
    Source* src = GetSource(id);
    if (!src) return;
    ++src->changeCounter;
    switch (code) {
        case ZM_SOURCE_RELATIVE:
            if (v == 0 || v == 1) src->relative = v != 0;
            break;
        case ZM_LOOPING:
            if (v == 0 || v == 1) src->looping = v != 0;
            break;
        case ZM_BUFFER:
            // A playing or paused source keeps its buffer; the request is ignored until it is
            // stopped or rewound.
            if (src->state != ZM_INITIAL && src->state != ZM_STOPPED) break;
            ClearQueue(*src);
            src->position_ = src->fraction = 0;
            // A valid buffer becomes a queue of one item, and ZM_STATIC makes zimalSoundQueue
            // refuse the source. Buffer 0 or an unknown id leaves the queue empty and the source
            // open to either use.
            if (GetBuffer(static_cast<unsigned>(v))) {
                src->head = src->current = NewItem(v);
                src->queued = 1;
                src->type = ZM_STATIC;
            } else {
                src->type = ZM_UNDETERMINED;
            }
            break;
        case ZM_SEC_OFFSET:
        case ZM_SAMPLE_OFFSET:
        case ZM_BYTE_OFFSET:
            if (v < 0) break;
            src->offsetKind = code;
            // Larger values are capped before the product could overflow: 2,000,001 seconds is
            // stored as 2,000,000,000.
            src->offsetValue = code == ZM_SEC_OFFSET ? (v > 2000000 ? 2000000000 : v * 1000) : v;
            break;
        default: break;
    }
}

void zimalSetSound3i(unsigned id, int code, int x, int y, int z) {
    zimalSetSound3f(id, code, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void zimalSetSoundiv(unsigned id, int code, const int* v) {
    if (!v) return;
    // Three values are read for the vector codes alone, so for other codes the pointer may lead to
    // a single int.
    if (code == ZM_POSITION || code == ZM_VELOCITY)
        zimalSetSound3i(id, code, v[0], v[1], v[2]);
    else
        zimalSetSoundi(id, code, v[0]);
}

void zimalGetSoundf(unsigned id, int code, float* v) {
    const Source* src = GetSource(id);
    if (!src || !v) return;
    switch (code) {
        case ZM_PITCH: *v = static_cast<float>(src->pitch) / kZimalOne; break;
        case ZM_GAIN: *v = static_cast<float>(src->gain) / kZimalOne; break;
        case ZM_REFERENCE_DISTANCE: *v = src->referenceDistance; break;
        case ZM_MAX_DISTANCE: *v = src->maxDistance; break;
        case ZM_SEC_OFFSET:
        case ZM_SAMPLE_OFFSET:
        case ZM_BYTE_OFFSET: *v = 0; break;
        default: break;
    }
}

void zimalGetSound3f(unsigned id, int code, float* x, float* y, float* z) {
    float v[3] = {};
    zimalGetSoundfv(id, code, v);
    if (x) *x = v[0];
    if (y) *y = v[1];
    if (z) *z = v[2];
}

void zimalGetSoundfv(unsigned id, int code, float* v) {
    const Source* src = GetSource(id);
    if (!src || !v) return;
    if (code == ZM_POSITION)
        std::memcpy(v, src->position, sizeof src->position);
    else if (code == ZM_VELOCITY)
        std::memcpy(v, src->velocity, sizeof src->velocity);
    else
        zimalGetSoundf(id, code, v);
}

void zimalGetSoundi(unsigned id, int code, int* v) {
    const Source* src = GetSource(id);
    if (!src || !v) return;
    switch (code) {
        case ZM_SOURCE_RELATIVE: *v = src->relative; break;
        case ZM_LOOPING: *v = src->looping; break;
        // This is the buffer being played, not the head of the queue; 0 means there is none.
        case ZM_BUFFER: *v = src->current >= 0 ? S().items[src->current].buffer : 0; break;
        case ZM_SOURCE_STATE: *v = src->state; break;
        case ZM_BUFFERS_QUEUED: *v = src->queued; break;
        case ZM_BUFFERS_PROCESSED: *v = src->processed; break;
        case ZM_SOURCE_TYPE: *v = src->type; break;
        case ZM_SEC_OFFSET:
        case ZM_SAMPLE_OFFSET:
        case ZM_BYTE_OFFSET: *v = 0; break;
        default: break;
    }
}

void zimalGetSound3i(unsigned id, int code, int* x, int* y, int* z) {
    float v[3] = {};
    zimalGetSoundfv(id, code, v);
    // The casts cut toward zero, so -1.5 is reported as -1.
    if (x) *x = static_cast<int>(v[0]);
    if (y) *y = static_cast<int>(v[1]);
    if (z) *z = static_cast<int>(v[2]);
}

void zimalGetSoundiv(unsigned id, int code, int* v) {
    if (!v) return;
    if (code == ZM_POSITION || code == ZM_VELOCITY)
        zimalGetSound3i(id, code, &v[0], &v[1], &v[2]);
    else
        zimalGetSoundi(id, code, v);
}

// The item must be a valid pool index. A killed buffer, one never filled and one with no bytes all
// count as no data.
static bool HasData(int item) {
    const Buffer* b = GetBuffer(static_cast<unsigned>(S().items[item].buffer));
    return b && b->samples && b->usedBytes > 0;
}

void zimalSoundPlay(unsigned id) {
    Source* src = GetSource(id);
    if (!src) return;
    ++src->changeCounter;
    int first = src->head;
    while (first >= 0 && !HasData(first)) first = S().items[first].next;
    if (first < 0) {
        // Nothing to play: the source ends at once.
        src->processed = src->queued;
        src->state = ZM_STOPPED;
        return;
    }
    // Only a paused source resumes where it was. Playing one that is already playing starts it
    // again at the first item with data.
    bool wasPaused = src->state == ZM_PAUSED;
    src->state = ZM_PLAYING;
    if (!wasPaused) {
        src->position_ = src->fraction = 0;
        src->processed = 0;
        src->current = first;
    }
}

void zimalSoundStop(unsigned id) {
    Source* src = GetSource(id);
    if (!src) return;
    ++src->changeCounter;
    // A source that never played stays ZM_INITIAL. Marking the whole queue processed lets
    // zimalSoundUnqueue take all of it back, unless the source loops.
    if (src->state != ZM_INITIAL) src->state = ZM_STOPPED;
    src->processed = src->queued;
    src->offsetValue = 0;
}

void zimalSoundRewind(unsigned id) {
    Source* src = GetSource(id);
    if (!src) return;
    ++src->changeCounter;
    src->state = ZM_INITIAL;
    src->position_ = src->fraction = 0;
    src->current = src->head;
    src->processed = 0;
}

void zimalSoundPause(unsigned id) {
    Source* src = GetSource(id);
    if (!src) return;
    ++src->changeCounter;
    if (src->state == ZM_PLAYING) src->state = ZM_PAUSED;
}

void zimalSoundPlayv(int n, const unsigned* ids) {
    for (int i = 0; ids && i < n; ++i) zimalSoundPlay(ids[i]);
}
void zimalSoundStopv(int n, const unsigned* ids) {
    for (int i = 0; ids && i < n; ++i) zimalSoundStop(ids[i]);
}
void zimalSoundRewindv(int n, const unsigned* ids) {
    for (int i = 0; ids && i < n; ++i) zimalSoundRewind(ids[i]);
}
void zimalSoundPausev(int n, const unsigned* ids) {
    for (int i = 0; ids && i < n; ++i) zimalSoundPause(ids[i]);
}

void zimalSoundQueue(unsigned id, int n, const unsigned* buffers) {
    Source* src = GetSource(id);
    // A static source takes no queue; setting its buffer to 0 first makes it undetermined again.
    if (!src || !buffers || n <= 0 || src->type == ZM_STATIC) return;
    std::vector<BufferItem>& items = S().items;
    // Every buffer must match the queue's rate and channel count, or none is queued.
    int freq = -1, channels = -1;
    // The head stands for the whole queue, since each batch was checked against it. On an empty
    // queue the first new buffer sets the format instead; -1 marks it as not yet known.
    if (src->head >= 0) {
        const Buffer* b = GetBuffer(static_cast<unsigned>(items[src->head].buffer));
        if (b) freq = b->frequency, channels = b->channels;
    }
    for (int i = 0; i < n; ++i) {
        const Buffer* b = GetBuffer(buffers[i]);
        if (!b) return;
        if (freq < 0) freq = b->frequency, channels = b->channels;
        if (b->frequency != freq || b->channels != channels) return;
    }
    // Nothing was changed before this point, so a refused batch leaves the queue as it was.
    ++src->changeCounter;
    int tail = src->head;
    while (tail >= 0 && items[tail].next >= 0) tail = items[tail].next;
    for (int i = 0; i < n; ++i) {
        // NewItem may move the pool's elements. The items reference names the vector itself and
        // stays good, but a reference to one element would not.
        int item = NewItem(static_cast<int>(buffers[i]));
        if (tail < 0)
            src->head = item;
        else
            items[tail].next = item;
        tail = item;
        if (src->current < 0) src->current = item;
        ++src->queued;
    }
    src->type = ZM_STREAMING;
}

void zimalSoundUnqueue(unsigned id, int n, unsigned* buffers) {
    Source* src = GetSource(id);
    // Taking back more than has been processed is refused as a whole, with nothing written. With 3
    // queued and 2 processed, n = 2 returns the two oldest and leaves 1 queued and 0 processed.
    if (!src || !buffers || n <= 0 || src->looping || n > src->processed) return;
    ++src->changeCounter;
    std::vector<BufferItem>& items = S().items;
    for (int i = 0; i < n && src->head >= 0; ++i) {
        int item = src->head;
        buffers[i] = static_cast<unsigned>(items[item].buffer);
        src->head = items[item].next;
        // After a queue has run out the mixer sets current back to the head, so the item removed
        // here can be the current one.
        if (src->current == item) src->current = src->head;
        items[item].inUse = false;
        --src->queued;
        --src->processed;
    }
    if (src->head < 0) {
        src->current = -1;
        src->type = ZM_UNDETERMINED;
    }
}

void zimalLockSound(unsigned id) {
    Source* src = GetSource(id);
    if (!src) return;
    // The mixer skips a source whose counter is not 0, leaving its position and state alone. Locks
    // do not nest: one zimalUnlockSound clears it.
    src->lockCounter = 0x100000;
    ++src->changeCounter;
}

void zimalUnlockSound(unsigned id) {
    Source* src = GetSource(id);
    if (src) src->lockCounter = 0;
}

// No effect on this device: mixing runs when the audio output asks for its next buffer.
void zimalMixUpdate() {}
void zimalCopyFrame() {}

// ---- deferred freeing ----

void zimalAddGarbage(void* p) {
    if (!p) return;
    // Trailing empty entries are trimmed, then the first hole is reused, then the list grows to at
    // most kZimalGarbageSize.
    State& s = S();
    while (s.garbageLength > 0 && !s.garbage[s.garbageLength - 1]) --s.garbageLength;
    for (int i = 0; i < s.garbageLength; ++i) {
        if (!s.garbage[i]) {
            s.garbage[i] = p;
            return;
        }
    }
    if (s.garbageLength < kZimalGarbageSize) {
        s.garbage[s.garbageLength++] = p;
        return;
    }
    std::free(p);  // the list is full: nothing can still be reading it on this thread
}

// Frees one entry a call, so the cost of freeing is spread over mixing calls; zimalMixMono16 calls
// it at its end. With three entries the cursor goes 0, 1, 2, 0.
void zimalGc() {
    State& s = S();
    if (s.garbageLength <= 0) return;
    // zimalAddGarbage may have trimmed the list below the cursor since the last call.
    if (s.garbageCursor >= s.garbageLength) s.garbageCursor = 0;
    std::free(s.garbage[s.garbageCursor]);
    s.garbage[s.garbageCursor] = nullptr;
    s.garbageCursor = (s.garbageCursor + 1) % s.garbageLength;
}

void zimalGcAll() {
    State& s = S();
    // Goes through the whole array whatever the length; free ignores the empty entries.
    for (int i = 0; i < kZimalGarbageSize; ++i) {
        std::free(s.garbage[i]);
        s.garbage[i] = nullptr;
    }
    s.garbageLength = s.garbageCursor = 0;
}

// Approximates 1 / sqrt(v) for positive v. Halving the bits of the float roughly halves its
// exponent, the subtraction negates it, and one Newton step refines the guess: for v = 4 the guess
// is about 0.483 and the result about 0.499.
float invSqrt(float v) {
    int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits = 0x5F3759D5 - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    return y * (1.5f - (v / 2) * y * y);
}
