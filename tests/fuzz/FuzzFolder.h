// What the file-reading fuzz targets share: one scratch folder, seen by the game as both "/Res/" and
// "/Home/", and a way to put an input there.
#pragma once
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "host/Host.h"

namespace fuzz {

// Saves flush their files to the disk; in memory (/dev/shm) that costs nothing, so the folder is made
// there when it can be, and emptied and removed when the run ends.
inline const std::string& Folder() {
    static std::string dir;
    if (dir.empty()) {
        char shm[] = "/dev/shm/kavrin-fuzz-XXXXXX", here[] = "fuzz_files-XXXXXX";
        dir = mkdtemp(shm) ? shm : mkdtemp(here) ? here : ".";
        host::GetConfig().resDir = dir;
        host::GetConfig().homeDir = dir;
        if (dir != ".") std::atexit([] { std::filesystem::remove_all(dir); });
    }
    return dir;
}

// The bytes as the file name of the folder; false when it cannot be written.
inline bool PutFile(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen((Folder() + "/" + name).c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace fuzz
