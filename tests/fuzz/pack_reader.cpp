// Fuzzes the resource-pack reader: the input is a pack file, opened as the game opens its packs, with
// every record looked up and unpacked.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "host/Host.h"
#include "system/ResFile.h"

static std::string Scratch() {
    static std::string dir;
    if (dir.empty()) {
        // In the working folder (the build's, under ctest), so a run leaves nothing outside build/.
        char tmpl[] = "fuzz_pack-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : ".";
        host::GetConfig().resDir = dir;
        host::GetConfig().homeDir = dir;
    }
    return dir;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = Scratch() + "/fuzz.pak";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    CResFile pack;
    if (!pack.Open("fuzz.pak")) return 0;
    for (int i = 0; i < pack.GetRecordCount() && i < 64; ++i) {
        const _ResIndexEntry* e = pack.GetEntry(i);
        unsigned int unpacked = pack.GetRecordSize(e);
        if (unpacked > (1u << 20)) continue;  // keeps each run small; larger sizes are legal
        std::vector<uint8_t> out(unpacked + 1u);
        pack.ReadRecord(e, out.data(), static_cast<int>(unpacked));
        pack.FindRecord("text\\iPhone_euro_en.lang");
    }
    return 0;
}
