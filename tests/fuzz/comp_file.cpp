// kvcomp's file "kvbcomp" on arbitrary bytes, read as every kvcomp command reads it before it
// continues a competition: its header (magic, kind) and, for a friendly series or a league cup, the
// ruler state that follows. The session holds the sample content and a fresh save file, opened once.
// What it accepts is a competition kvcomp can show: its kind is named and its ruler is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "FuzzFolder.h"
#include "Session.h"
#include "ToolPaths.h"

namespace {

kvcomp::Session* Opened() {
    static kvcomp::Session* session = nullptr;
    if (session) return session;
    kvcomp::Options o;
    const char* res = std::getenv("KAVRIN_RES_DIR");
    o.res = res ? res : kvtools::ExeDir() + "/../res";
    o.home = fuzz::Folder();
    session = new kvcomp::Session();
    std::string error;
    if (!session->Open(o, error)) {
        std::fprintf(stderr, "fuzz_comp_file: %s (KAVRIN_RES_DIR names the sample content)\n", error.c_str());
        std::exit(1);
    }
    return session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvcomp::Session& s = *Opened();
    if (!fuzz::PutFile("kvbcomp", data, size)) return 0;
    std::string error;
    if (!s.Continue(error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!s.Ruler() || !s.KindName()) std::abort();
    return 0;
}
