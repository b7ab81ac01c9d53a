// kvreplay list FILE: the replay file's slot bitmap and levels, and for each used slot the teams, the
// score, the clock, the two names and the number of frames. kvreplay check FILE: says whether every
// used slot is whole and holds an image the game would apply (exit 0) or not (exit 1, with the reason). A file longer
// than a replay file can be, a folder or a device is refused before it is read (exit 2).
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "PackWriter.h"
#include "ToolUsage.h"
#include "game/ReplaySave.h"
#include "game/ai/ReplayRecord.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kClockMinute = 12000;  // match-clock units a minute

uint32_t SaveMap(const Bytes& file) {
    uint32_t map = 0;
    for (size_t i = 0; i < 4 && i < file.size(); ++i) map |= uint32_t(file[i]) << (8 * i);
    return map;
}

int Level(const Bytes& file, int n) {
    size_t at = static_cast<size_t>(CReplaySave::OFS_LEVELS + n);
    return at < file.size() ? file[at] : 0;
}

// How much of slot n the file holds.
long long SlotBytes(const Bytes& file, int n) {
    const long long start = CReplaySave::SlotOffset(n), end = static_cast<long long>(file.size());
    const long long slot = CReplaySave::SLOT_SIZE;
    if (end <= start) return 0;
    return end - start < slot ? end - start : slot;
}

// A name field as text: up to its terminator, at most the field, anything unprintable escaped.
std::string Name(const char* field) {
    std::string out;
    for (int i = 0; i < REPLAY_NAME_SIZE && field[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(field[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string Clock(int clock) {
    char text[32];
    if (clock < 0) return std::to_string(clock);
    std::snprintf(text, sizeof text, "%02d:%02d", clock / kClockMinute, clock % kClockMinute * 60 / kClockMinute);
    return text;
}

int List(const Bytes& file) {
    uint32_t map = SaveMap(file);
    int used = 0;
    for (int n = 0; n < CReplaySave::SLOT_COUNT; ++n) used += (map >> n) & 1;
    std::printf("file size %zu bytes; slot bitmap 0x%08X (%d of %d used)\n", file.size(), map, used,
                static_cast<int>(CReplaySave::SLOT_COUNT));
    std::printf("levels:");
    for (int n = 0; n < CReplaySave::SLOT_COUNT; ++n) std::printf(" %d", Level(file, n));
    std::printf("\n");
    for (int n = 0; n < CReplaySave::SLOT_COUNT; ++n) {
        if (!((map >> n) & 1)) continue;
        long long have = SlotBytes(file, n);
        if (have < CReplaySave::SLOT_SIZE) {
            std::printf("slot %2d: cut short, %lld of %d bytes in the file\n", n, have,
                        static_cast<int>(CReplaySave::SLOT_SIZE));
            continue;
        }
        static _ReplayInHalfMatch img;
        ReadReplayImage(file.data() + CReplaySave::SlotOffset(n), &img);
        std::printf("slot %2d: level %d, teams %d v %d, score %d-%d, clock %s, names \"%s\" \"%s\", %d frames\n", n,
                    Level(file, n), img.MatchInfo.nTeamID[0], img.MatchInfo.nTeamID[1], img.nGoals[0], img.nGoals[1],
                    Clock(img.nClock).c_str(), Name(img.szName[0]).c_str(), Name(img.szName[1]).c_str(),
                    img.Ring.nCount);
    }
    return 0;
}

int Check(const Bytes& file) {
    if (file.size() < 4) {
        std::printf("not sound: %zu bytes, shorter than the slot bitmap\n", file.size());
        return 1;
    }
    uint32_t map = SaveMap(file);
    for (int n = 0; n < CReplaySave::SLOT_COUNT; ++n) {
        if (!((map >> n) & 1)) continue;
        long long have = SlotBytes(file, n);
        if (have < CReplaySave::SLOT_SIZE) {
            std::printf("not sound: slot %d is cut short, %lld of %d bytes in the file\n", n, have,
                        static_cast<int>(CReplaySave::SLOT_SIZE));
            return 1;
        }
        static _ReplayInHalfMatch img;
        ReadReplayImage(file.data() + CReplaySave::SlotOffset(n), &img);
        // The game's own check before it applies an image; the frames against their animation sets
        // need the game's content and are checked when the game applies the replay.
        if (const char* fault = ReplayImageFault(img)) {
            std::printf("not sound: slot %d: %s\n", n, fault);
            return 1;
        }
    }
    std::printf("sound\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    static const char kUsage[] = "usage: kvreplay list FILE | kvreplay check FILE\n";
    if (kvtools::AskedForHelp(argc, argv)) return kvtools::PrintUsage("kvreplay", kUsage, true);
    const std::string wrong = kvtools::CommandFileError(argc, argv, {"list", "check"});
    if (!wrong.empty()) return kvtools::PrintUsage("kvreplay", kUsage, false, wrong);
    try {
        // A replay file ends at most where its last slot does; nothing longer is read.
        Bytes file;
        std::string error;
        if (!kvtools::ReadInputFile(argv[2], CReplaySave::FILE_MAX, file, error)) {
            std::fprintf(stderr, "kvreplay: %s\n", error.c_str());
            return 2;
        }
        return std::strcmp(argv[1], "list") == 0 ? List(file) : Check(file);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "kvreplay: not enough memory\n");
        return 2;
    }
}
