// The 138 match animations of content/player/actions.txt as "Act\NAME.anim" (format 1, one matrix
// key per key frame) and "KeyFrameInfo.dat", both made from the same recipe so that they agree. With
// --hand-tables FILE it also writes the game's hand tables (src/game/ai/FootBallCaptureInfo_Tables.cpp).
#include <cstdio>
#include <string>
#include "AnimRecipe.h"
#include "ContentBuilder.h"
#include "game/ai/AnimationTables.h"

namespace {

bool BuildActions(kvcontent::Context& ctx) {
    std::vector<uint8_t> rigText, actionsText;
    if (!ctx.ReadSource("player/rig.txt", rigText) || !ctx.ReadSource("player/actions.txt", actionsText)) {
        std::fprintf(stderr, "kvcontent: content/player/rig.txt or actions.txt missing\n");
        return false;
    }
    kvtools::AnimRecipe recipe;
    std::string error;
    if (!recipe.Parse(std::string(rigText.begin(), rigText.end()), std::string(actionsText.begin(), actionsText.end()),
                      error)) {
        std::fprintf(stderr, "kvcontent: %s\n", error.c_str());
        return false;
    }
    kvtools::M3dfFileInfo info;
    for (int a = 0; a < AnimationTables::ACTION_COUNT; ++a) {
        const std::string file = AnimationTables::kActionFile[a];
        const kvtools::AnimAction* action = recipe.Action(file.substr(0, file.size() - 5));
        if (!action) {
            std::fprintf(stderr, "kvcontent: actions.txt has no action for %s\n", file.c_str());
            return false;
        }
        ctx.AddRecord("res.pak", "Act\\" + file, kvtools::M3dfAnimationFile(info, {recipe.Format1(*action)}));
    }
    ctx.AddRecord("res.pak", "KeyFrameInfo.dat", kvtools::WriteKeyFrameInfo(kvtools::BuildKeyFrameRecords(recipe)));
    if (!ctx.handTablesOut.empty()) {
        const std::string src = kvtools::HandTablesSource(kvtools::BuildHandTables(recipe));
        FILE* f = std::fopen(ctx.handTablesOut.c_str(), "wb");
        if (!f || std::fwrite(src.data(), 1, src.size(), f) != src.size()) {
            if (f) std::fclose(f);
            std::fprintf(stderr, "kvcontent: cannot write %s\n", ctx.handTablesOut.c_str());
            return false;
        }
        std::fclose(f);
    }
    return true;
}

}  // namespace

KV_CONTENT_STEP(kvcontent::kHandTablesStep, BuildActions);
