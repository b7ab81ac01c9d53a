// Match settings (4): both devices send one settings record on every update. The host draws what
// must be the same on both (two random bytes, the stadium, who kicks off) and its record stands;
// each side keeps its own value at byte 20 when it plays a side of its own.
#pragma once
#include <cstdint>
#include "Wireless/MPM3Bytes.h"
#include "Wireless/MPM3State.h"

class CMPM3State_MatchSetting : public CMPM3State {
public:
    // The record: the host's stadium menu (decided flag, wheel and both choices), the settings menu's
    // settings 0-9 as words from SETTINGS_AT (setting 4, the client's own, at OWN_VALUE_AT), then the
    // host's draws: temperature and wind, the random weather, time of day and stadium, the kick-off.
    enum {
        MSG_ID = 11,
        MSG_BYTES = 58,
        DECIDED_AT = 2,
        CURSOR_AT = 6,
        TIME_CHOICE_AT = 8,
        WEATHER_CHOICE_AT = 10,
        SETTINGS_AT = 12,
        SHARED_SETTINGS = 10,
        OWN_VALUE_AT = 20,
        RANDOM_AT = 46,
        RANDOM_WEATHER_AT = 48,
        RANDOM_TIME_AT = 50,
        STADIUM_AT = 52,
        KICKOFF_AT = 54
    };
    enum { STADIUMS = 13, WHEEL_POSITIONS = 14, TIME_CHOICES = 3, WEATHER_CHOICES = 4 };
    CMPM3State_MatchSetting(CMultiPlayerManager3* manager, int aid);
    int GetState() const override { return MPM3_STATE_MATCH_SETTING; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;
    // The settings menu's confirmation.
    void SetConfirmed();
    // This device's own setting value (byte 20).
    void SetOwnValue(int value);
    const uint8_t* GetRecord() const { return m_Record; }
    int GetStadium() const;
    // 1 when the home side kicks off.
    int GetHomeKicksOff() const;

    // The stadium menu on the host: its wheel and choices, the random ones it draws, and its Next.
    void SetStadiumChoices(int cursor, int time, int weather);
    void DrawRandomChoices();
    void SetDecided() { MPM3Bytes::Put16(m_Record, DECIDED_AT, 1); }
    bool IsDecided() const { return MPM3Bytes::Get16(m_Record, DECIDED_AT) == 1; }
    int GetWord(int at) const { return MPM3Bytes::Get16(m_Record, at); }
    // The settings menu: settings 0-9 (the host's, and the client's own at 20).
    void SetSetting(int setting, int value);
    int GetSetting(int setting) const;
    // Temperature in the low byte, wind in the high byte.
    int GetWindAndTemperature() const { return m_Record[RANDOM_AT] | m_Record[RANDOM_AT + 1] << 8; }
    // Whether a record came from the host (the client takes the host's values from it).
    bool HasHostRecord() const { return m_bReceived != 0; }

private:
    uint8_t m_Record[MSG_BYTES] = {};
};
