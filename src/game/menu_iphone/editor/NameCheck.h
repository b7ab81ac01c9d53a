// The rule every name the user types must keep: a player's or a team's name is 1 to 12 characters,
// each a letter A-Z or a-z, a digit, a space or a point; a team's abbreviation is three capitals. The
// editor's renames and the career's hero name share it.
#pragma once

namespace NameCheck {

enum Kind { PLAYER_NAME, TEAM_NAME, ABBREVIATION };
enum { NAME_MAX = 12, ABBR_LENGTH = 3, TYPED_SHOWN = 16 };

// False for a null text.
bool IsValid(Kind kind, const char* text);
// What a name box's screen shows and judges of the typed text: at most its first 16 characters, ended
// (out holds 17 or more). A null text gives an empty one.
void TakeTyped(char* out, const char* typed);

}  // namespace NameCheck
