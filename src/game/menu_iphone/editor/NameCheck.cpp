/*
 * Checks a typed name against the length and the character set of its kind, and cuts typed text to
 * what a name box shows.
 */
#include "game/menu_iphone/editor/NameCheck.h"
#include <cstring>

namespace NameCheck {
namespace {

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Tested byte by byte: an accented letter's UTF-8 bytes lie above 127 and fail.
bool IsNameChar(char c) {
    return IsCapital(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '.';
}

}  // namespace

bool IsValid(Kind kind, const char* text) {
    if (!text) return false;
    const size_t n = std::strlen(text);
    bool (*allowed)(char) = kind == ABBREVIATION ? IsCapital : IsNameChar;
    if (kind == ABBREVIATION ? n != ABBR_LENGTH : n < 1 || n > NAME_MAX) return false;
    for (size_t i = 0; i < n; ++i)
        if (!allowed(text[i])) return false;
    return true;
}

// The cut leaves 16 bytes, more than the 12 a name may have, so an overlong entry still fails
// IsValid instead of being shortened into a valid one.
void TakeTyped(char* out, const char* typed) {
    size_t i = 0;
    for (; typed && i < TYPED_SHOWN && typed[i]; ++i) out[i] = typed[i];
    out[i] = 0;
}

}  // namespace NameCheck
