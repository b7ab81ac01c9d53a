// The commentator's surname table: sorted lower-case surnames, NUL-padded to 16 bytes, where '.' and
// a digit mark a further recording of the name before it; and the recording of each entry, played as
// commentary sound 154 + that number. The table is made from the sample database by the content
// builder (kvcontent --name-table).
#pragma once
#include <cstdint>

enum { COMMENTARY_NAME_COUNT = 615, COMMENTARY_NAME_SIZE = 16 };

extern const char g_CommentaryNames[COMMENTARY_NAME_COUNT][COMMENTARY_NAME_SIZE];
extern const uint16_t g_CommentaryNameSounds[COMMENTARY_NAME_COUNT];
