#include "game/menu_iphone/cup/CupText.h"
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/Global.h"
#include "system/Font.h"
#include "system/StringInGame.h"

namespace CupText {
namespace {

void Put(const unsigned short* formatted, char* out, int size) {
    int n = 0;
    while (formatted && formatted[n] && 2 * n + 3 < size) ++n;
    if (n > 0) std::memcpy(out, formatted, static_cast<size_t>(2 * n));
    out[2 * n] = out[2 * n + 1] = 0;
}

CGlobal* Japanese(CGame* game) {
    return game && game->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE ? GetGlobal() : nullptr;
}

}  // namespace

void NumberAndText(CGame* game, char* out, int size, int number, int text) {
    if (size < 4) return;
    if (CGlobal* global = Japanese(game))
        Put(global->FormatMultiLanguageStr("%d %s", number, text), out, size);
    else
        std::snprintf(out, static_cast<size_t>(size), "%d %s", number, StringInGame::GetText(text));
}

void TextAndNumber(CGame* game, char* out, int size, int text, int number) {
    if (size < 4) return;
    if (CGlobal* global = Japanese(game))
        Put(global->FormatMultiLanguageStr("%s %d", text, number), out, size);
    else
        std::snprintf(out, static_cast<size_t>(size), "%s %d", StringInGame::GetText(text), number);
}

}  // namespace CupText
