// The cup menus' lines of a number and a text: 8-bit through snprintf, Japanese through the global
// formatter (its texts are 16-bit and it takes text numbers).
#pragma once

class CGame;

namespace CupText {

// "%d %s" and "%s %d" of a number and a text number into out (size bytes).
void NumberAndText(CGame* game, char* out, int size, int number, int text);
void TextAndNumber(CGame* game, char* out, int size, int text, int number);

}  // namespace CupText
