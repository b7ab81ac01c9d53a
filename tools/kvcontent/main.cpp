// kvcontent --content DIR --out DIR [--hand-tables FILE.cpp] [--flag-table FILE.cpp] [--name-table FILE.cpp]
//           [--behavior-enum FILE.h]:
// builds the sample content. Without --out it only writes the game's tables asked for.
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include "BehaviorNames.h"
#include "ContentBuilder.h"
#include "ToolUsage.h"

namespace kvcontent {

// The steps in the order they run. The database comes first, because its team names become texts;
// the fonts come last, because they rewrite the Japanese texts and names of the earlier steps into the
// codes of their own glyphs. The commentary names take the surnames of the database. The other steps do
// not depend on one another.
// clang-format off
const char* const kStepOrder[] = {
    "database", "texts", "states", "images", "models", "formations", "database checks", "player rig",
    "match animations", "sounds", "intro clip", "kits", "pitch", "stadiums", "match props", "match display",
    "menu sprites", "trophy cups", "touch layouts", "commentary names", "online settings", "service fonts", "service screens",
    "service sample pictures",
    "fonts",
};
// clang-format on

struct Step {
    const char* name;
    StepFn fn;
};

static std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

static PackWriterFn& PackWriter() {
    static PackWriterFn fn = nullptr;
    return fn;
}

StepRegistrar::StepRegistrar(const char* name, StepFn fn) { Steps().push_back({name, fn}); }

// The registered steps in the order of kStepOrder; false (with a message) when a step is registered
// but not listed, or listed but not registered.
static bool OrderedSteps(std::vector<Step>& out) {
    for (const char* name : kStepOrder) {
        auto it =
            std::find_if(Steps().begin(), Steps().end(), [name](const Step& s) { return !std::strcmp(s.name, name); });
        if (it == Steps().end()) {
            std::fprintf(stderr, "kvcontent: no step named %s\n", name);
            return false;
        }
        out.push_back(*it);
    }
    if (out.size() != Steps().size()) {
        std::fprintf(stderr, "kvcontent: a step is not in the list of steps\n");
        return false;
    }
    return true;
}
PackWriterRegistrar::PackWriterRegistrar(PackWriterFn fn) { PackWriter() = fn; }

bool Context::ReadSource(const std::string& relPath, std::vector<uint8_t>& out) const {
    std::ifstream f(contentDir + "/" + relPath, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    for (size_t p = path.find('/', 1); p != std::string::npos; p = path.find('/', p + 1))
        ::mkdir(path.substr(0, p).c_str(), 0755);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool WriteSourceFile(const std::string& path, const std::string& text) {
    if (WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()))) return true;
    std::fprintf(stderr, "kvcontent: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace kvcontent

int main(int argc, char** argv) {
    using namespace kvcontent;
    static const char kUsage[] =
        "usage: kvcontent --content DIR --out DIR [--hand-tables FILE.cpp] [--flag-table FILE.cpp]\n"
        "                 [--name-table FILE.cpp] [--behavior-enum FILE.h]\n"
        "       kvcontent --content DIR [--hand-tables FILE.cpp] [--flag-table FILE.cpp] [--name-table FILE.cpp]\n"
        "                 [--behavior-enum FILE.h]\n"
        "  without --out only the game's tables asked for are written\n";
    if (kvtools::AskedForHelp(argc, argv)) return kvtools::PrintUsage("kvcontent", kUsage, true);
    Context ctx;
    for (int i = 1; i < argc; i += 2) {
        std::string* value = !std::strcmp(argv[i], "--content")         ? &ctx.contentDir
                             : !std::strcmp(argv[i], "--out")           ? &ctx.outDir
                             : !std::strcmp(argv[i], "--hand-tables")   ? &ctx.handTablesOut
                             : !std::strcmp(argv[i], "--flag-table")    ? &ctx.flagTableOut
                             : !std::strcmp(argv[i], "--name-table")    ? &ctx.nameTableOut
                             : !std::strcmp(argv[i], "--behavior-enum") ? &ctx.behaviorEnumOut
                                                                        : nullptr;
        if (!value) return kvtools::PrintUsage("kvcontent", kUsage, false, kvtools::UnknownArgument(argv[i]));
        if (i + 1 == argc)
            return kvtools::PrintUsage("kvcontent", kUsage, false, std::string(argv[i]) + " needs a path");
        *value = argv[i + 1];
    }
    const bool tablesOnly = ctx.outDir.empty() && (!ctx.handTablesOut.empty() || !ctx.flagTableOut.empty() ||
                                                   !ctx.nameTableOut.empty() || !ctx.behaviorEnumOut.empty());
    if (ctx.contentDir.empty() || (ctx.outDir.empty() && !tablesOnly))
        return kvtools::PrintUsage("kvcontent", kUsage, false,
                                   ctx.contentDir.empty() ? "--content is missing" : "--out or a table is missing");
    // The behaviours' names come from the animation tables the builder is compiled with, not from the content.
    if (!ctx.behaviorEnumOut.empty() && !WriteSourceFile(ctx.behaviorEnumOut, kvtools::BehaviorEnumSource())) return 1;
    std::vector<Step> steps;
    if (!OrderedSteps(steps)) return 1;
    for (const Step& s : steps) {
        const bool hand = !std::strcmp(s.name, kHandTablesStep), flags = !std::strcmp(s.name, kFlagTableStep),
                   names = !std::strcmp(s.name, kNameTableStep) || !std::strcmp(s.name, kDatabaseStep);
        if (tablesOnly && !(hand && !ctx.handTablesOut.empty()) && !(flags && !ctx.flagTableOut.empty()) &&
            !(names && !ctx.nameTableOut.empty()))
            continue;
        if (!s.fn(ctx)) {
            std::fprintf(stderr, "kvcontent: step %s failed\n", s.name);
            return 1;
        }
    }
    if (tablesOnly) return 0;
    for (const auto& f : ctx.looseFiles) {
        if (!WriteFile(ctx.outDir + "/" + f.first, f.second)) {
            std::fprintf(stderr, "kvcontent: cannot write %s\n", f.first.c_str());
            return 1;
        }
    }
    if (!ctx.packs.empty()) {
        std::string error;
        if (!PackWriter()) {
            std::fprintf(stderr, "kvcontent: no pack writer\n");
            return 1;
        }
        if (!PackWriter()(ctx, error)) {
            std::fprintf(stderr, "kvcontent: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
