// Fuzzes the local service's request decoder and its answer to any request, over a database in
// memory: as a raw blob, or as a request text packed the way the client packs it, where "@@" stands
// for a live session's user id so that the functions behind a login are reached too.
#include <cstdint>
#include <string>
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "Secrets.h"
#include "Service.h"
#include "Store.h"

static std::string Packed(const std::string& text) {
    char* blob =
        SSEncDec_Bytes2Blob(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    std::string out = blob ? blob : "";
    delete[] blob;
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kvservice::Store* store = [] {
        kvservice::InitSecrets();
        auto* s = new kvservice::Store();
        std::string error;
        if (!s->Open(":memory:", error)) __builtin_trap();
        return s;
    }();
    static kvservice::Service service(*store);
    static const std::string session = [] {
        service.Answer(Packed("f|11|i|1|u|fuzz|p|pw|e|a@b|c|DE|ef|0|o|1|l|EN|"));
        service.Answer(Packed("f|11|i|1|u|other|p|pw|e|a@b|c|DE|ef|0|o|1|l|EN|"));
        const std::string reply = service.Answer(Packed("f|15|i|1|u|fuzz|p|pw|un|1|n|0|l|EN|t|0"));
        return reply.substr(11, 32);  // "f|15|r|s|u|" and the id
    }();
    if (size == 0) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        service.Answer(input);
    } else {
        char* blob =
            SSEncDec_Bytes2Blob(reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
        if (blob) service.Answer(blob);
        delete[] blob;
    }
    return 0;
}
