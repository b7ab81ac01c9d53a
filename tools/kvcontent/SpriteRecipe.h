// A recipe of sprites, the form of content/display/sprites.txt and content/menus/sprites.txt: each
// sprite's modules are painted by the step's painters and packed on one sheet, its frames and
// animations written as listed (frames not listed are empty).
#pragma once
#include <functional>
#include <string>
#include "ContentBuilder.h"
#include "Picture.h"

namespace kvcontent {

// Paints one module: the recipe's PAINTER word (its argument after ':') on p, which has the module's
// size; false with a message when it does not know the word.
typedef std::function<bool(const std::string& painter, Picture& p)> SpritePainter;

// Builds every sprite of the recipe file (relative to content/) into pack: NAME.bsprite and NAME.gtx.
bool BuildSpriteRecipe(Context& ctx, const std::string& file, const SpritePainter& paint,
                       const std::string& pack = "res.pak");

}  // namespace kvcontent
