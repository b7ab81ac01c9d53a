// Recogniser of the hidden access codes: some menus feed the sum of two values of each released touch
// zone; a completed sequence sets its flag until the next input that does not continue it. The flags
// live for the run and are never saved.
#pragma once

enum CheatCode { CHEAT_CODE_0 = 0, CHEAT_CODE_1 = 1, CHEAT_CODE_2 = 2, CHEAT_CODE_3 = 3, CHEAT_CODE_COUNT = 4 };

struct CheatSequence {
    int nLength;
    int nCodes[8];
};

extern unsigned char g_cheatState[CHEAT_CODE_COUNT];
extern int g_cheatInputPos[CHEAT_CODE_COUNT];
// The three recognised sequences; the fourth flag is only set through CheatEnable.
extern const CheatSequence kCheatCode[3];

void CheatInitialize();
void CheatEnable(int code);
void CheatDisable(int code);
bool TestCheat(int code);
// Feeds one input code; 0 changes nothing.
void CheatInput(int input);
