// Writes resource packs in the layout CResFile reads (system/ResFile.h): records sorted by name hash,
// every record stored with the pack's one method. Used by kvpak, the content builder and the tests.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvtools {

struct PackRecord {
    std::string name;  // as the game asks for it, e.g. "STADIUM\\Stadium_01A.gtx"
    std::vector<uint8_t> data;
};

// Packs one record's data by method (CResFile::METHOD_*): the payload that follows its size field.
bool PackPayload(int method, const std::vector<uint8_t>& data, std::vector<uint8_t>& payload, std::string& error);
// The whole pack file; fails on an unknown method or two names with one hash.
bool BuildPack(const std::vector<PackRecord>& records, int method, std::vector<uint8_t>& out, std::string& error);
bool WritePack(const std::string& path, const std::vector<PackRecord>& records, int method, std::string& error);
// The pack's name list, PATH.names: one record name a line, so that a listing can name the records its
// index knows by hash alone. A name that holds a line break is left out.
bool WriteNameList(const std::string& packPath, const std::vector<PackRecord>& records, std::string& error);
// Adds the names of a name list, by their hash; false when the file cannot be read.
bool ReadNameList(const std::string& path, std::map<uint32_t, std::string>& names);
// "stored", "zlib", "lzma" -> method; -1 when unknown.
int MethodFromName(const std::string& name);
const char* MethodName(int method);

// Small helpers shared by the writers.
void PutU32LE(std::vector<uint8_t>& out, uint32_t v);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// A tool's input: a plain file of at most maxBytes. A folder, a device, a pipe or a larger file is
// refused before anything is read, with the reason in error; so is a file memory cannot hold.
bool CheckInputFile(const std::string& path, long long maxBytes, std::string& error);
bool ReadInputFile(const std::string& path, long long maxBytes, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace kvtools
