// The sample-content builder: each asset family is one step in its own source file, registered with
// KV_CONTENT_STEP. Steps run in order of their number and add records to the packs or loose files;
// the builder writes everything at the end. Steps must be deterministic.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvcontent {

struct Context {
    std::string contentDir;  // the sources (content/)
    std::string outDir;      // what the host shows as "/Res/"
    // Records of the packs: pack file name ("res.pak", "res_db.pak") -> record name -> bytes.
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>> packs;
    // Loose files under outDir: relative path -> bytes.
    std::map<std::string, std::vector<uint8_t>> looseFiles;

    void AddRecord(const std::string& pack, const std::string& name, std::vector<uint8_t> bytes) {
        packs[pack][name] = std::move(bytes);
    }
    void AddLoose(const std::string& path, std::vector<uint8_t> bytes) { looseFiles[path] = std::move(bytes); }
    // Reads a source file of content/; false when missing.
    bool ReadSource(const std::string& relPath, std::vector<uint8_t>& out) const;
};

typedef bool (*StepFn)(Context& ctx);

struct StepRegistrar {
    StepRegistrar(int order, const char* name, StepFn fn);
};

// Writes the packs and loose files of ctx into outDir; false with a message on failure.
typedef bool (*PackWriterFn)(const Context& ctx, std::string& error);
struct PackWriterRegistrar {
    explicit PackWriterRegistrar(PackWriterFn fn);
};

}  // namespace kvcontent

#define KV_CONTENT_STEP(order, name, fn) static ::kvcontent::StepRegistrar kv_step_##fn(order, name, fn)
