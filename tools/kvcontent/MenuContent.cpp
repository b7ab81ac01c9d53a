// The menus' sprites from content/menus/sprites.txt ("MenuBG", "MenuBG_01", "Interface", "AlphaBG",
// "Interface_Common", "Interface_Cups", "Loading", "Trophies", "flag_select"), painted by the menu
// painters; the words some frames show come from every language's texts. Also "FlagShadow.gtx", the
// soft shade the team and stadium wheels lay under their middle picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "ContentBuilder.h"
#include "MenuPainters.h"
#include "Picture.h"
#include "SpriteRecipe.h"

namespace kvcontent {
namespace {

// A dark rounded shade, solid inside and fading over its outer eighth.
Picture FlagShadow() {
    const int w = 80, h = 56, fade = 8;
    Picture p(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = std::max(0.0, std::fabs(x + 0.5 - w / 2.0) - (w / 2.0 - fade));
            const double dy = std::max(0.0, std::fabs(y + 0.5 - h / 2.0) - (h / 2.0 - fade));
            const double d = std::hypot(dx, dy) / fade;
            if (d < 1) p.Set(x, y, static_cast<uint32_t>(170 * (1 - d)) << 24 | 0x000810);
        }
    return p;
}

bool BuildMenuSprites(Context& ctx) {
    ctx.AddRecord("res.pak", "FlagShadow.gtx", FlagShadow().Rgba4444Image());
    MenuStyle style;
    for (int language = 0; language < 6; ++language)
        if (!ReadLanguageTexts(ctx, language, style.texts[language])) return false;
    return BuildSpriteRecipe(ctx, "menus/sprites.txt",
                             [&style](const std::string& painter, Picture& p) { return PaintMenu(painter, p, style); });
}

}  // namespace

KV_CONTENT_STEP("menu sprites", BuildMenuSprites);

}  // namespace kvcontent
