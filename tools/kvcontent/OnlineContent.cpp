// The online settings file "oconf.bar" of the content: the local service (kvservice) on its usual
// port. scripts/service.sh writes the user's own copy, which the game reads first, for the port it
// started the service on.
#include "ContentBuilder.h"

namespace {

bool BuildOnlineSettings(kvcontent::Context& ctx) {
    std::vector<uint8_t> text;
    if (!ctx.ReadSource("online/oconf.bar", text)) return false;
    ctx.AddLoose("oconf.bar", std::move(text));
    return true;
}

}  // namespace

KV_CONTENT_STEP("online settings", BuildOnlineSettings);
