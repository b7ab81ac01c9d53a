#include "game/ai/CupAndLeague/Tournament.h"

CTournament* CTournament::s_pTournament = nullptr;

CTournament::CTournament() {
    DefaultSettings();
    s_pTournament = this;
}

CTournament::~CTournament() {
    if (s_pTournament == this) s_pTournament = nullptr;
}

void CTournament::DefaultSettings() {
    // Unset match time, difficulty and language; middle levels; options on; player switch off.
    static const signed char kDefaults[SETTING_COUNT] = {-1, -1, -1, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0};
    for (int i = 0; i < SETTING_COUNT; ++i) m_Settings[i] = kDefaults[i];
}

int CTournament::SaveStartUpCheck() {
    // The save file is not written yet: the store keeps its defaults.
    return 2;
}

int CTournament::SaveSetting() { return 0; }
