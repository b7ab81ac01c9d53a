// The replay file "replay" on arbitrary bytes, in two ways chosen by the first byte: the bytes as the
// whole file, or as its 36-byte header, a length in 4 KiB steps (so that later slots exist) and the
// bytes of its first slot. Every call of the store is made on it as the replay menus make them: the
// start-up check, the list, each slot read and checked as the menu checks it before showing it, a
// replay stored in the first free slot, a level set, a slot deleted and the upload copy. A slot reads
// only when its bit is set and the file holds it whole; a store or delete touches only its own slot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "FuzzFolder.h"
#include "game/ReplaySave.h"
#include "game/ai/ReplayRecord.h"

namespace {

long long FileSize(const char* name) {
    FILE* f = std::fopen((fuzz::Folder() + "/" + name).c_str(), "rb");
    if (!f) return -1;
    std::fseek(f, 0, SEEK_END);
    const long long n = std::ftell(f);
    std::fclose(f);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static std::vector<uint8_t> file;
    long long grown = -1;  // the length the file is then cut or grown to (the grown part zeros)
    if (data[0] & 1) {
        file.assign(CReplaySave::HEADER_SIZE, 0);
        std::memcpy(file.data(), data + 1, size - 1 < file.size() ? size - 1 : file.size());
        const size_t at = 1 + CReplaySave::HEADER_SIZE;
        const long long steps = at + 1 < size ? (data[at] | data[at + 1] << 8) : 0;
        grown = steps * 4096 < CReplaySave::FILE_MAX ? steps * 4096 : CReplaySave::FILE_MAX;
        if (at + 2 < size) file.insert(file.end(), data + at + 2, data + size);
    } else {
        file.assign(data + 1, data + size);
    }
    if (!fuzz::PutFile("replay", file.data(), file.size())) return 0;
    if (grown >= 0 && truncate((fuzz::Folder() + "/replay").c_str(), grown) != 0) return 0;

    CReplaySave save("replay");
    save.SaveStartUpCheck();
    const unsigned map = save.GetSaveMap();
    const long long length = FileSize("replay");
    static std::vector<uint8_t> slot(CReplaySave::SLOT_SIZE);
    static _ReplayInHalfMatch image;
    int firstRead = -1;
    for (int n = 0; n < CReplaySave::SLOT_COUNT; ++n) {
        const bool whole = (map >> n & 1) && length >= CReplaySave::SlotOffset(n) + CReplaySave::SLOT_SIZE;
        if ((save.GetReplay(n, slot.data(), CReplaySave::SLOT_SIZE) == 1) != whole) std::abort();
        if (!whole) continue;
        // The image checks have a target of their own: the first slot's is enough here.
        if (firstRead < 0) {
            ReadReplayImage(slot.data(), &image);
            ReplayImageFault(image);
            firstRead = n;
        }
        save.GetReplayLevel(n);
    }
    const int next = save.GetNextReplay(-1, slot.data(), CReplaySave::SLOT_SIZE);
    if (next >= CReplaySave::SLOT_COUNT) std::abort();

    // A replay stored: into the lowest free slot, and nothing else changes. A whole image now and then;
    // mostly a few bytes, which take the same way through the file at a fraction of the cost.
    const int storedLength = (data[0] & 6) == 6 ? CReplaySave::SLOT_SIZE : 1 + data[0];
    std::vector<uint8_t> stored(storedLength), back(storedLength);
    for (size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<uint8_t>(i * 7 + size);
    int free = -1;
    for (int n = 0; n < CReplaySave::SLOT_COUNT && free < 0; ++n)
        if (!(map >> n & 1)) free = n;
    const int got = save.SaveReplay(stored.data(), storedLength);
    if (got != free) std::abort();
    if (got >= 0) {
        if (save.GetSaveMap() != (map | 1u << got)) std::abort();
        if (!save.GetReplay(got, back.data(), storedLength) || back != stored) std::abort();
        save.SetReplayLevel(got, data[0]);
        if (save.GetReplayLevel(got) != data[0]) std::abort();
        if (!save.DeleteReplay(got) || save.GetSaveMap() != map) std::abort();
    }
    if ((data[0] & 6) == 2 && firstRead >= 0 && save.GetReplay(firstRead, slot.data(), CReplaySave::SLOT_SIZE)) {
        save.SaveUploadReplay(slot.data(), CReplaySave::SLOT_SIZE);
        if (FileSize("replay_upload") > CReplaySave::UPLOAD_CAPACITY) std::abort();
    }
    return 0;
}
