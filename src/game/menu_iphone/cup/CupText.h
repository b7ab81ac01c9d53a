// The cup menus' lines of a number and a text: 8-bit through snprintf, Japanese through the global
// formatter (its texts are 16-bit and it takes text numbers).
#pragma once

class CGame;
struct _OnePlayerScore;

namespace CupText {

// "%d %s" and "%s %d" of a number and a text number into out (size bytes).
void NumberAndText(CGame* game, char* out, int size, int number, int text);
void TextAndNumber(CGame* game, char* out, int size, int text, int number);
// An average rating in tenths as the menus write it: whole part, the decimal sign (text 1661; a full
// stop in Japanese) and tenths.
void Rating(CGame* game, char* out, int size, int tenths);
// A top player's line of the hubs' information panels: name and club, and his figure (kind 0 goals,
// 1 assists as counts, 2 the average rating in tenths).
void TopPlayerLine(CGame* game, const _OnePlayerScore& p, int kind, char* left, int leftSize, char* right,
                   int rightSize);

}  // namespace CupText
