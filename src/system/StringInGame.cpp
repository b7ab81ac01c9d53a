#include "system/StringInGame.h"

int StringInGame::s_nLanguage = -1;

bool StringInGame::Load(int language) {
    s_nLanguage = language;
    return true;
}
