// Match settings (4): both devices send one settings record on every update. The host draws what
// must be the same on both (two random bytes, the stadium, who kicks off) and its record stands;
// each side keeps its own value at byte 20 when it plays a side of its own.
#pragma once
#include <cstdint>
#include "Wireless/MPM3State.h"

class CMPM3State_MatchSetting : public CMPM3State {
public:
    enum { MSG_ID = 11, MSG_BYTES = 58, OWN_VALUE_AT = 20, RANDOM_AT = 46, STADIUM_AT = 52, KICKOFF_AT = 54 };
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

private:
    uint8_t m_Record[MSG_BYTES] = {};
};
