// kvpak: makes, lists and unpacks resource packs.
//   kvpak create OUT.pak [--method stored|zlib|lzma] NAME=FILE...
//   kvpak list PACK [--names FILE]
//   kvpak extract PACK NAME OUT
// The pack is read with the game's own reader, through a scratch "/Res/" folder that holds the pack.
// Inputs and packs larger than the format holds (2 GiB - 1: its lengths are 32-bit signed) are refused
// before they are read, and create writes only a pack that its reader reads back whole.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>
#include "PackWriter.h"
#include "ToolPaths.h"
#include "ToolUsage.h"
#include "host/Host.h"
#include "system/RawFile.h"
#include "system/ResFile.h"

// The largest input: a stored record and the pack's own header must fit the pack.
static const long long kMaxRecord =
    CResFile::MAX_PACK_SIZE - CResFile::HEADER_SIZE - 2 * CResFile::ENTRY_SIZE - CResFile::RECORD_SIZE_FIELD;

static const char kUsage[] =
    "usage: kvpak create OUT.pak [--method stored|zlib|lzma] NAME=FILE...\n"
    "       kvpak list PACK [--names FILE]\n"
    "       kvpak extract PACK NAME OUT\n"
    "  NAME as the game asks for it, in any letter case, with / or \\\n"
    "  list names each record that PACK.names beside the pack, --names FILE or the sample content's\n"
    "  name lists know; create writes OUT.pak.names\n";

static int Usage(const std::string& error = std::string()) {
    return kvtools::PrintUsage("kvpak", kUsage, false, error);
}

static std::string ReadsBack(const std::string& path, const std::vector<kvtools::PackRecord>& records);

static int Create(int argc, char** argv) {
    if (argc < 3) return Usage("create needs the pack to write");
    std::string out = argv[2];
    int method = CResFile::METHOD_ZLIB;
    std::vector<kvtools::PackRecord> records;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--method" && i + 1 == argc) return Usage("--method needs stored, zlib or lzma");
        if (arg == "--method") {
            method = kvtools::MethodFromName(argv[++i]);
            if (method < 0) {
                std::fprintf(stderr, "kvpak: unknown method %s\n", argv[i]);
                return 2;
            }
            continue;
        }
        if (arg.compare(0, 2, "--") == 0) return Usage(kvtools::UnknownArgument(arg));
        size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
            std::fprintf(stderr, "kvpak: expected NAME=FILE, got %s\n", arg.c_str());
            return 2;
        }
        kvtools::PackRecord r;
        r.name = arg.substr(0, eq);
        std::string error;
        if (!kvtools::ReadInputFile(arg.substr(eq + 1), kMaxRecord, r.data, error)) {
            std::fprintf(stderr, "kvpak: %s\n", error.c_str());
            return 1;
        }
        records.push_back(std::move(r));
    }
    if (records.empty()) return Usage("create needs at least one NAME=FILE");
    struct stat st;
    if (::stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "kvpak: %s is not a plain file\n", out.c_str());
        return 1;
    }
    std::string error;
    std::vector<uint8_t> bytes;
    if (!kvtools::BuildPack(records, method, bytes, error)) {
        std::fprintf(stderr, "kvpak: %s\n", error.c_str());
        return 1;
    }
    if (bytes.size() > static_cast<size_t>(CResFile::MAX_PACK_SIZE)) {
        std::fprintf(stderr, "kvpak: the pack would be %zu bytes; its reader takes at most %d\n", bytes.size(),
                     static_cast<int>(CResFile::MAX_PACK_SIZE));
        return 1;
    }
    // The pack is read back with the game's reader before it takes its name.
    std::string temp = out + ".tmp";
    if (!kvtools::WriteWholeFile(temp, bytes)) {
        std::fprintf(stderr, "kvpak: cannot write %s\n", temp.c_str());
        return 1;
    }
    bytes = std::vector<uint8_t>();
    std::string refused = ReadsBack(temp, records);
    if (!refused.empty() || std::rename(temp.c_str(), out.c_str()) != 0) {
        std::remove(temp.c_str());
        if (refused.empty())
            std::fprintf(stderr, "kvpak: cannot write %s\n", out.c_str());
        else
            std::fprintf(stderr, "kvpak: its reader would refuse the pack (%s); nothing is written\n", refused.c_str());
        return 1;
    }
    if (!kvtools::WriteNameList(out, records, error)) {
        std::fprintf(stderr, "kvpak: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The game's reader opens packs by name under "/Res/": point that folder at the pack's own folder.
static bool OpenPack(const std::string& path, CResFile& pack) {
    std::string error;
    if (!kvtools::CheckInputFile(path, CResFile::MAX_PACK_SIZE, error)) {
        std::fprintf(stderr, "kvpak: %s\n", error.c_str());
        return false;
    }
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) {
        std::fprintf(stderr, "kvpak: cannot open %s\n", path.c_str());
        return false;
    }
    std::string full = resolved;
    size_t slash = full.rfind('/');
    std::string folder = full.substr(0, slash), name = full.substr(slash + 1);
    host::GetConfig().resDir = folder;
    // No writes are made; a private overlay keeps the user's data folder out of it.
    char scratch[] = "/tmp/kvpak-XXXXXX";
    if (!mkdtemp(scratch)) return false;
    host::GetConfig().homeDir = scratch;
    // The folder rule sends names such as "replay.pak" to "/Home/": that folder then is the pack's.
    char platformPath[CRawFile::PATH_SIZE];
    if (CRawFile::BuildPath(name.c_str(), platformPath) && std::strncmp(platformPath, "/Home/", 6) == 0)
        host::GetConfig().homeDir = folder;
    bool ok = pack.Open(name.c_str()) == 1;
    rmdir(scratch);
    if (!ok) std::fprintf(stderr, "kvpak: %s is not a readable pack\n", path.c_str());
    return ok;
}

// Empty when every record reads back as it was given; otherwise what the reader refused.
static std::string ReadsBack(const std::string& path, const std::vector<kvtools::PackRecord>& records) {
    CResFile pack;
    if (!OpenPack(path, pack)) return "the index";
    for (const kvtools::PackRecord& r : records) {
        const _ResIndexEntry* e = pack.FindRecord(r.name.c_str());
        std::vector<uint8_t> data(r.data.size() + 1u);
        if (!e || pack.GetRecordSize(e) != r.data.size() ||
            !pack.ReadRecord(e, data.data(), static_cast<int>(r.data.size())) ||
            !std::equal(r.data.begin(), r.data.end(), data.begin()))
            return "record " + r.name;
    }
    return "";
}

// The names the listing can give, by hash: the sample content's name lists, then the list beside the
// pack and the one asked for. A name only ever labels the record of its own hash.
static std::map<uint32_t, std::string> KnownNames(const std::string& pack, const std::string& asked) {
    std::map<uint32_t, std::string> names;
    const std::string content = kvtools::ExeDir() + "/../res";
    if (DIR* d = opendir(content.c_str())) {
        std::vector<std::string> lists;
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 6 && n.compare(n.size() - 6, 6, ".names") == 0) lists.push_back(content + "/" + n);
        }
        closedir(d);
        std::sort(lists.begin(), lists.end());
        for (const std::string& l : lists) kvtools::ReadNameList(l, names);
    }
    kvtools::ReadNameList(pack + ".names", names);
    if (!asked.empty()) kvtools::ReadNameList(asked, names);
    return names;
}

static int List(int argc, char** argv) {
    std::string asked;
    if (argc >= 3 && !std::strncmp(argv[2], "--", 2)) return Usage(kvtools::UnknownArgument(argv[2]));
    if (argc == 5 && !std::strcmp(argv[3], "--names"))
        asked = argv[4];
    else if (argc != 3)
        return Usage(argc > 3 ? kvtools::UnknownArgument(argv[3]) : "list needs the pack");
    CResFile pack;
    if (!OpenPack(argv[2], pack)) return 1;
    std::string error;
    if (!asked.empty() && !kvtools::CheckInputFile(asked, 64LL << 20, error)) {
        std::fprintf(stderr, "kvpak: %s\n", error.c_str());
        return 1;
    }
    const std::map<uint32_t, std::string> names = KnownNames(argv[2], asked);
    std::printf("%d records, method %s\n", pack.GetRecordCount(), kvtools::MethodName(pack.GetMethod()));
    std::printf("%-10s %-10s %10s %10s  %s\n", "hash", "offset", "size", "packed", "name");
    for (int i = 0; i < pack.GetRecordCount(); ++i) {
        const _ResIndexEntry* e = pack.GetEntry(i);
        auto n = names.find(e->m_nHash);
        std::printf("%08x   %-10u %10u %10d  %s\n", e->m_nHash, e->m_nOffset, pack.GetRecordSize(e),
                    pack.GetRecordPackedSize(e), n == names.end() ? "?" : n->second.c_str());
    }
    return 0;
}

// Whether two paths name one file (through a link or another spelling too).
static bool SameFile(const char* a, const char* b) {
    struct stat sa, sb;
    return ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

static int Extract(int argc, char** argv) {
    if (argc != 5) return Usage("extract needs the pack, the name and the file to write");
    // Writing the record over its own pack would destroy the pack once the record is read.
    if (SameFile(argv[2], argv[4])) {
        std::fprintf(stderr, "kvpak: %s is the pack itself; name another file to write\n", argv[4]);
        return 2;
    }
    CResFile pack;
    if (!OpenPack(argv[2], pack)) return 1;
    const _ResIndexEntry* e = pack.FindRecord(argv[3]);
    if (!e) {
        std::fprintf(stderr, "kvpak: %s is not in the pack\n", argv[3]);
        return 1;
    }
    unsigned int size = pack.GetRecordSize(e);
    if (size > static_cast<unsigned int>(INT_MAX)) {
        std::fprintf(stderr, "kvpak: record size %u too large\n", size);
        return 1;
    }
    std::vector<uint8_t> data(size + 1u);  // never empty: an empty record still has a destination
    if (!pack.ReadRecord(e, data.data(), static_cast<int>(size))) {
        std::fprintf(stderr, "kvpak: %s could not be unpacked\n", argv[3]);
        return 1;
    }
    data.resize(size);
    if (!kvtools::WriteWholeFile(argv[4], data)) {
        std::fprintf(stderr, "kvpak: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (kvtools::AskedForHelp(argc, argv)) return kvtools::PrintUsage("kvpak", kUsage, true);
    if (argc < 2) return Usage();
    std::string cmd = argv[1];
    try {
        if (cmd == "create") return Create(argc, argv);
        if (cmd == "list") return List(argc, argv);
        if (cmd == "extract") return Extract(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "kvpak: not enough memory\n");
        return 1;
    }
    return Usage(kvtools::UnknownCommand(cmd));
}
