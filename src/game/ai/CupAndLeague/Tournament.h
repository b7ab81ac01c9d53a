// The competition store singleton: current competition, database, trophies, settings and the save file.
#pragma once

class CTournament {
public:
    enum { SETTING_COUNT = 13 };
    CTournament();
    ~CTournament();
    static CTournament* GetTournament() { return s_pTournament; }

    // Reads "kvbsav", or creates it with the defaults: 0 read or created, 2 could not be created.
    int SaveStartUpCheck();
    int SaveSetting();
    signed char GetSetting(int i) const { return i >= 0 && i < SETTING_COUNT ? m_Settings[i] : -1; }
    signed char GetTimeType() const { return m_Settings[0]; }
    signed char GetDifficultType() const { return m_Settings[1]; }
    signed char GetLanguage() const { return m_Settings[2]; }
    void SetLanguage(char language) { m_Settings[2] = static_cast<signed char>(language); }
    int IsNewTeamUnlock() const { return m_nNewTeamUnlock; }
    bool IsInTournament() const { return false; }

    signed char m_Settings[SETTING_COUNT];
    int m_nNewTeamUnlock = 0;

private:
    void DefaultSettings();
    static CTournament* s_pTournament;
};
