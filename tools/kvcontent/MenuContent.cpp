// The menus' sprites from content/menus/sprites.txt ("MenuBG", "MenuBG_01", "Interface", "AlphaBG",
// "Interface_Common", "Interface_Cups", "Loading", "Trophies", "flag_select"), painted by the menu
// painters; the words some frames show come from every language's texts.
#include <cstdio>
#include "ContentBuilder.h"
#include "MenuPainters.h"
#include "SpriteRecipe.h"

namespace kvcontent {
namespace {

bool BuildMenuSprites(Context& ctx) {
    MenuStyle style;
    for (int language = 0; language < 6; ++language)
        if (!ReadLanguageTexts(ctx, language, style.texts[language])) return false;
    return BuildSpriteRecipe(ctx, "menus/sprites.txt",
                             [&style](const std::string& painter, Picture& p) { return PaintMenu(painter, p, style); });
}

}  // namespace

KV_CONTENT_STEP("menu sprites", BuildMenuSprites);

}  // namespace kvcontent
