/*
 * Turns named records into one pack image in memory and writes it to disk, along with the file
 * helpers this rests on. WritePack hands the records to BuildPack, which orders them by name hash,
 * packs each one through PackPayload and lays out header, index, sentinel and bodies.
 * WriteNameList and ReadNameList keep the names beside the pack, since its index holds only
 * hashes. Nothing is shared between calls: results go to the caller's vectors, and failure is a
 * false return.
 */
#include "PackWriter.h"
#include <lzma.h>
#include <sys/stat.h>
#include <zlib.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include "system/ResFile.h"

namespace kvtools {

// Shifting instead of copying memory makes the order the same on any host: 0x01020304 is appended
// as 04 03 02 01.
void PutU32LE(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector may have a null data(), so fwrite is skipped and an empty file counts as
    // success.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write. It
    // also flushes buffered bytes, so a full disk may show up only in its result.
    return std::fclose(f) == 0 && ok;
}

// Has no size limit and no check of the file's kind. If the open fails, bytes is left as it was;
// after a read error it holds what was read up to then.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool CheckInputFile(const std::string& path, long long maxBytes, std::string& error) {
    struct stat st;
    // stat follows symbolic links, so a link to a plain file is accepted and measured by its
    // target.
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot open " + path;
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = path + " is a folder, not a file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + " is not a plain file";
        return false;
    }
    // A file of exactly maxBytes passes.
    if (static_cast<long long>(st.st_size) > maxBytes) {
        error = path + " is " + std::to_string(static_cast<long long>(st.st_size)) + " bytes; at most " +
                std::to_string(maxBytes) + " fit";
        return false;
    }
    return true;
}

bool ReadInputFile(const std::string& path, long long maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
    // The check must come before fopen: opening a pipe for reading would wait until something
    // opens it for writing.
    if (!CheckInputFile(path, maxBytes, error)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    bool ok = true;
    try {
        bytes.clear();
        // The buffer is allocated inside the try block so that running out of memory here is
        // reported like a failure to grow bytes.
        std::vector<uint8_t> buf(65536);
        size_t n;
        while (ok && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
            // The file may grow after it was measured.
            ok = static_cast<long long>(bytes.size() + n) <= maxBytes;
            // A chunk that would cross the limit is not appended, so bytes never holds more than
            // maxBytes.
            if (ok) bytes.insert(bytes.end(), buf.begin(), buf.begin() + static_cast<long>(n));
        }
        if (!ok) error = path + " grew past " + std::to_string(maxBytes) + " bytes while it was read";
        // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
        if (ok && std::ferror(f)) {
            ok = false;
            error = "cannot read " + path;
        }
    } catch (const std::bad_alloc&) {
        ok = false;
        // The partial data is given up before the message is built, because the message itself
        // needs memory.
        bytes.clear();
        bytes.shrink_to_fit();
        error = "not enough memory to read " + path;
    }
    // Success, a file that grew, a read error and a caught memory failure all come down to this
    // one close.
    std::fclose(f);
    return ok;
}

int MethodFromName(const std::string& name) {
    if (name == "stored") return CResFile::METHOD_STORED;
    if (name == "zlib") return CResFile::METHOD_ZLIB;
    if (name == "lzma") return CResFile::METHOD_LZMA;
    return -1;
}

// The reverse of MethodFromName for the three known methods. "unknown" is only for display:
// MethodFromName turns it into -1.
const char* MethodName(int method) {
    switch (method) {
        case CResFile::METHOD_STORED: return "stored";
        case CResFile::METHOD_ZLIB: return "zlib";
        case CResFile::METHOD_LZMA: return "lzma";
        default: return "unknown";
    }
}

// The LZMA payload: filter flag 0, the five property bytes, the unpacked size, then a raw LZMA1
// stream without end marker, as the game's RAM decoder expects.
static bool PackLzma(const std::vector<uint8_t>& data, std::vector<uint8_t>& payload, std::string& error) {
    lzma_options_lzma opt;
    // lzma_lzma_preset returns true on failure, unlike the functions here.
    if (lzma_lzma_preset(&opt, 6)) {
        error = "lzma preset";
        return false;
    }
    // Replaces the preset's dictionary size. It has to be set before encoding, because the same
    // field is written into the property bytes below and both must agree.
    opt.dict_size = 1u << 20;
    opt.ext_flags = 0;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    // Leaves room for data that does not shrink: 1000 bytes get 1000 + 500 + 4096 = 5596, and
    // empty input still gets 4096. If the stream did not fit, the encoder would return an error
    // rather than write past the end.
    std::vector<uint8_t> raw(data.size() + data.size() / 2 + 4096);
    size_t pos = 0;
    lzma_ret r = lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), raw.data(), &pos, raw.size());
    if (r != LZMA_OK) {
        error = "lzma encode failed";
        return false;
    }
    payload.clear();
    payload.push_back(0);
    // The three LZMA parameters share one byte. With the preset's lc 3, lp 0 and pb 2 this is (2 *
    // 5 + 0) * 9 + 3 = 93.
    payload.push_back(static_cast<uint8_t>((opt.pb * 5 + opt.lp) * 9 + opt.lc));
    PutU32LE(payload, opt.dict_size);
    // The unpacked size takes eight bytes, low half first. The high half is written as 0, so the
    // data must be shorter than 4 GiB.
    PutU32LE(payload, static_cast<uint32_t>(data.size()));
    PutU32LE(payload, 0);
    payload.insert(payload.end(), raw.begin(), raw.begin() + static_cast<long>(pos));
    return true;
}

bool PackPayload(int method, const std::vector<uint8_t>& data, std::vector<uint8_t>& payload, std::string& error) {
    switch (method) {
        case CResFile::METHOD_STORED: payload = data; return true;
        case CResFile::METHOD_ZLIB: {
            // length goes in as the room available and comes back as the bytes used, hence the
            // second resize, which cuts the payload to its real end.
            uLongf length = compressBound(static_cast<uLong>(data.size()));
            payload.resize(length);
            if (compress2(payload.data(), &length, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK) {
                error = "zlib compress failed";
                return false;
            }
            payload.resize(length);
            return true;
        }
        case CResFile::METHOD_LZMA: return PackLzma(data, payload, error);
        default: error = "unknown storage method " + std::to_string(method); return false;
    }
}

// Works on local vectors and touches out only once every record has been packed, so on failure the
// caller's out keeps its old contents.
bool BuildPack(const std::vector<PackRecord>& records, int method, std::vector<uint8_t>& out, std::string& error) {
    std::map<uint32_t, const PackRecord*> byHash;  // sorted as unsigned numbers, as the reader searches
    for (const PackRecord& r : records) {
        // The index holds only the hash, so two records with one hash could not be told apart. The
        // same name given twice is refused here too.
        uint32_t h = CResFile::ComputeHash(r.name.c_str());
        auto it = byHash.find(h);
        if (it != byHash.end()) {
            error = "names \"" + it->second->name + "\" and \"" + r.name + "\" share hash " + std::to_string(h);
            return false;
        }
        // The map points into records, which stays unchanged for the whole call.
        byHash[h] = &r;
    }
    std::vector<uint8_t> body;
    std::vector<std::pair<uint32_t, uint32_t>> index;
    // Where the first body starts: after the header and one entry per record plus the sentinel. It
    // must equal the bytes written below. For two records these are 8 for the header and 3 * 8 for
    // the entries, 32 in all.
    uint32_t base = CResFile::HEADER_SIZE + CResFile::ENTRY_SIZE * static_cast<uint32_t>(records.size() + 1);
    for (const auto& kv : byHash) {
        std::vector<uint8_t> payload;
        if (!PackPayload(method, kv.second->data, payload, error)) return false;
        // Taken before the size field is appended, so the offset points at that field. Bodies
        // follow each other without padding: with two stored records and a first one of 5 bytes,
        // the offsets are 32 and 32 + 4 + 5 = 41.
        index.push_back({kv.first, base + static_cast<uint32_t>(body.size())});
        PutU32LE(body, static_cast<uint32_t>(kv.second->data.size()));
        body.insert(body.end(), payload.begin(), payload.end());
    }
    // PackPayload rejects a bad method, but with no records the loop never calls it, so an empty
    // pack needs its own check.
    if (records.empty() && (method < 0 || method > CResFile::METHOD_LZMA)) {
        error = "unknown storage method " + std::to_string(method);
        return false;
    }
    out.clear();
    PutU32LE(out, static_cast<uint32_t>(records.size()));
    PutU32LE(out, static_cast<uint32_t>(method));
    for (const auto& e : index) {
        PutU32LE(out, e.first);
        PutU32LE(out, e.second);
    }
    PutU32LE(out, 0);  // the sentinel: its hash is never searched
    // The sentinel's offset is the length of the whole file. It gives the last record an end like
    // the others: packed length is the next offset minus its own, minus 4 for the size field.
    PutU32LE(out, base + static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return true;
}

bool WritePack(const std::string& path, const std::vector<PackRecord>& records, int method, std::string& error) {
    std::vector<uint8_t> bytes;
    // The pack is complete in memory before the file is opened, so a failed build leaves an
    // existing file at path untouched.
    if (!BuildPack(records, method, bytes, error)) return false;
    if (!WriteWholeFile(path, bytes)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WriteNameList(const std::string& packPath, const std::vector<PackRecord>& records, std::string& error) {
    std::vector<std::string> names;
    for (const PackRecord& r : records)
        if (r.name.find_first_of("\r\n") == std::string::npos) names.push_back(r.name);
    // Sorting makes the list independent of the order in which the records were given.
    std::sort(names.begin(), names.end());
    std::vector<uint8_t> bytes;
    for (const std::string& n : names) {
        bytes.insert(bytes.end(), n.begin(), n.end());
        bytes.push_back('\n');
    }
    if (WriteWholeFile(packPath + ".names", bytes)) return true;
    error = "cannot write " + packPath + ".names";
    return false;
}

bool ReadNameList(const std::string& path, std::map<uint32_t, std::string>& names) {
    // A name list of the largest pack stays far below this.
    const long long kMaxNameList = 64LL << 20;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadInputFile(path, kMaxNameList, bytes, error)) return false;
    size_t start = 0;
    // Runs one step past the last byte so that a final line without a line break is still taken.
    // For "a\nb" the names are cut at i = 1 and i = 3.
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n') continue;
        std::string name(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(i));
        // Accepts lists saved with CR LF line ends.
        if (!name.empty() && name.back() == '\r') name.pop_back();
        // emplace does not overwrite, so a name already in the map for this hash wins over a later
        // one.
        if (!name.empty()) names.emplace(PackFormat::NameHash(name.c_str()), name);
        start = i + 1;
    }
    return true;
}

}  // namespace kvtools
