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
    if (ctx.handTablesOut.empty()) return true;
    return kvcontent::WriteSourceFile(ctx.handTablesOut, kvtools::HandTablesSource(kvtools::BuildHandTables(recipe)));
}

}  // namespace

KV_CONTENT_STEP(kvcontent::kHandTablesStep, BuildActions);
