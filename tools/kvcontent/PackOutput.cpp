// Writes the builder's packs into the output folder. res.pak and res_db.pak are always written (the
// database pack possibly without records) so the game's first-run copy of the database pack works.
// Beside each pack lies its name list, which kvpak list reads to name the records.
#include <set>
#include "ContentBuilder.h"
#include "PackWriter.h"
#include "system/ResFile.h"

namespace kvcontent {

static bool WritePacks(const Context& ctx, std::string& error) {
    std::set<std::string> names = {"res.pak", "res_db.pak"};
    for (const auto& p : ctx.packs) names.insert(p.first);
    for (const std::string& name : names) {
        std::vector<kvtools::PackRecord> records;
        auto it = ctx.packs.find(name);
        if (it != ctx.packs.end())
            for (const auto& r : it->second) records.push_back({r.first, r.second});
        const std::string path = ctx.outDir + "/" + name;
        if (!kvtools::WritePack(path, records, CResFile::METHOD_ZLIB, error) ||
            !kvtools::WriteNameList(path, records, error)) {
            error = name + ": " + error;
            return false;
        }
    }
    return true;
}

static PackWriterRegistrar s_packWriter(WritePacks);

}  // namespace kvcontent
