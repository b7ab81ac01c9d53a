/*
 * Matches a stream of input codes against three fixed sequences at once, with one position and one
 * flag for each, and lets other code set, clear and test the flags by number.
 */
#include "game/CheatCode.h"

unsigned char g_cheatState[CHEAT_CODE_COUNT];
int g_cheatInputPos[CHEAT_CODE_COUNT];

// Input codes are sums of two values of a menu's touch zone.
const CheatSequence kCheatCode[3] = {
    {4, {12, 7, 12, 31, 0, 0, 0, 0}},
    {4, {5, 21, 9, 5, 0, 0, 0, 0}},
    {4, {44, 3, 18, 26, 0, 0, 0, 0}},
};

static bool ValidCode(int code) { return code >= 0 && code < CHEAT_CODE_COUNT; }

void CheatInitialize() {
    for (unsigned char& s : g_cheatState) s = 0;
}

void CheatEnable(int code) {
    if (ValidCode(code)) g_cheatState[code] = 1;
}

void CheatDisable(int code) {
    if (ValidCode(code)) g_cheatState[code] = 0;
}

bool TestCheat(int code) { return ValidCode(code) && g_cheatState[code] != 0; }

void CheatInput(int input) {
    for (int r = 0; r < 3; ++r) {
        const CheatSequence& seq = kCheatCode[r];
        // With {12, 7, 12, 31}, the inputs 12, 7 and 12 move the position to 3 and 31 sets the
        // flag; the next nonzero input finds the position at 4 and clears both.
        int& pos = g_cheatInputPos[r];
        if (pos < seq.nLength && input == seq.nCodes[pos]) {
            if (++pos == seq.nLength) g_cheatState[r] = 1;
        } else if (input != 0) {
            g_cheatState[r] = 0;
            pos = 0;
        }
    }
}
