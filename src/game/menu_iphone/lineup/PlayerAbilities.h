// The 22 abilities the line-up screens show for a player, worked out from his record's eight ratings,
// height, weight and age (the career's hero shows the values his career keeps), and their colours.
#pragma once

struct _PlayerDataBase;

namespace PlayerAbilities {

enum { COUNT = 22, PAGE_1 = 14, LABEL_TEXT = 1219 };

// Ability k (0 to 21) of the record, in single precision as the screens have always worked it out.
int Derived(const _PlayerDataBase& r, int k);
// The same, except that the career's hero (player 5229) shows his career's stored values where it has
// them (k = 3, 4, 5, 6, 8, 11 and 14 to 21).
int Shown(const _PlayerDataBase& r, int k);
// The colour (ARGB) a value is written in.
unsigned Colour(int value);

}  // namespace PlayerAbilities
