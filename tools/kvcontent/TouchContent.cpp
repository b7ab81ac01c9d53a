// The touch layouts of the screens, "touch_320_480.db" in res.pak, compiled from content/menus/touch.txt
// (one "list L page P" header a block, then "X Y W H ACTION PARAM # what the region is" a region).
#include <cstdio>
#include <string>
#include "ContentBuilder.h"
#include "TouchWriter.h"
#include "game/menu_iphone/TouchFormat.h"

namespace kvcontent {
namespace {

bool BuildTouchLayouts(Context& ctx) {
    std::vector<uint8_t> bytes;
    if (!ctx.ReadSource("menus/touch.txt", bytes)) {
        std::fprintf(stderr, "kvcontent: menus/touch.txt is missing\n");
        return false;
    }
    kvtools::TouchLayout layout;
    std::string error;
    if (!kvtools::ParseTouchSource(std::string(bytes.begin(), bytes.end()), layout, error)) {
        std::fprintf(stderr, "kvcontent: menus/touch.txt %s\n", error.c_str());
        return false;
    }
    ctx.AddRecord("res.pak", TouchFormat::kFileName, kvtools::BuildTouchFile(layout));
    return true;
}

}  // namespace

KV_CONTENT_STEP("touch layouts", BuildTouchLayouts);

}  // namespace kvcontent
