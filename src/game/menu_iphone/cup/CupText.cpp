/*
 * Writes the cup menus' short lines into the caller's buffers, whose sizes are in bytes.
 * NumberAndText and TextAndNumber pick the encoding by language: Japanese passes through the
 * global formatter and Put as 16-bit units, the rest through snprintf as 8-bit text. TopPlayerLine
 * looks up name and club from the score's player id and leaves an average to Rating.
 */
#include "game/menu_iphone/cup/CupText.h"
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/_OnePlayerScore.h"
#include "system/Font.h"
#include "system/StringInGame.h"

namespace CupText {
namespace {

// Copies whole 16-bit units and keeps two bytes for the terminator: size 4 holds one unit, size 10
// four. A null text gives an empty string.
void Put(const unsigned short* formatted, char* out, int size) {
    int n = 0;
    while (formatted && formatted[n] && 2 * n + 3 < size) ++n;
    if (n > 0) std::memcpy(out, formatted, static_cast<size_t>(2 * n));
    out[2 * n] = out[2 * n + 1] = 0;
}

// Null sends the caller down the 8-bit path; a null game does so too.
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

void TopPlayerLine(CGame* game, const _OnePlayerScore& p, int kind, char* left, int leftSize, char* right,
                   int rightSize) {
    const CPlayerInfo* info = CDataBase::GetPlayerInfo(p.m_nPlayerID);
    const int team = info ? info->m_nTeamID : -1;
    // The range check comes before the cast, which would turn 256 into team 0.
    std::snprintf(left, static_cast<size_t>(leftSize), "%s  %s", CDataBase::GetPlayerName(p.m_nPlayerID),
                  team >= 0 && team < 256 ? CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)) : "");
    if (kind != 2)
        std::snprintf(right, static_cast<size_t>(rightSize), "%d", p.m_nValue);
    else
        Rating(game, right, rightSize, p.m_nValue);
}

// 73 becomes 7, the sign and 3.
void Rating(CGame* game, char* out, int size, int tenths) {
    if (Japanese(game))
        std::snprintf(out, static_cast<size_t>(size), "%d%c%d", tenths / 10, '.', tenths % 10);
    else
        std::snprintf(out, static_cast<size_t>(size), "%d%s%d", tenths / 10, StringInGame::GetText(1661), tenths % 10);
}

}  // namespace CupText
