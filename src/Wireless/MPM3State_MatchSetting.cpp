/*
 * Keeps one 58-byte settings record per device and sends it whole on every update. The host fills
 * in its random draws on construction and its menus write into the same record; the client
 * replaces its copy with each valid host record, apart from its own value when it plays a side. In
 * the other direction the host takes only that one word from the client. The stadium is also
 * written to the device's match info, which is absent when there is no AI manager or device.
 */
#include "Wireless/MPM3State_MatchSetting.h"
#include <algorithm>
#include <cstring>
#include "Wireless/MPM3Bytes.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "osp/Log.h"
#include "system/MathKV.h"

namespace {

_NewMatchInfo* Settings(CAIManager* ai) {
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    return device ? &device->m_NewMatchInfo : nullptr;
}

bool InRange(const uint8_t* b, int at, int low, int high) {
    const int v = MPM3Bytes::Get16(b, at);
    return v >= low && v <= high;
}

// What a host draws and its menus write; anything else in a peer's record is not from a host.
bool HostRecordValid(const uint8_t* b) {
    using S = CMPM3State_MatchSetting;
    // The two kick-off words must be 0 and 1 in either order, as the constructor writes them.
    const int home = MPM3Bytes::Get16(b, S::KICKOFF_AT);
    const int away = MPM3Bytes::Get16(b, S::KICKOFF_AT + 2);
    for (int i = 0; i < 2; ++i) {
        const int r = b[S::RANDOM_AT + i];
        if (r < 2 || r > 50) return false;
    }
    // This loop also covers the client's own value, because setting 4 lies at 12 + 2 x 4 = 20.
    for (int i = 0; i < S::SHARED_SETTINGS; ++i)
        if (!InRange(b, S::SETTINGS_AT + 2 * i, 0, 11)) return false;
    return InRange(b, S::STADIUM_AT, 0, S::STADIUMS - 1) && InRange(b, S::DECIDED_AT, 0, 1) &&
           InRange(b, S::CURSOR_AT, 0, S::WHEEL_POSITIONS - 1) &&
           InRange(b, S::TIME_CHOICE_AT, 0, S::TIME_CHOICES - 1) &&
           InRange(b, S::WEATHER_CHOICE_AT, 0, S::WEATHER_CHOICES - 1) && InRange(b, S::RANDOM_WEATHER_AT, 0, 2) &&
           InRange(b, S::RANDOM_TIME_AT, 0, 1) && (home == 0 || home == 1) && away == 1 - home;
}

}  // namespace

// Both devices write the id and the menu defaults, but only the host draws. The client's stadium
// and kick-off words stay zero until a host record arrives, which HasHostRecord reports.
CMPM3State_MatchSetting::CMPM3State_MatchSetting(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    MPM3Bytes::Put16(m_Record, 0, MSG_ID);
    // Bytes 6 and 8 are the wheel cursor and the time choice; 13 is the last of the 14 wheel
    // positions.
    MPM3Bytes::Put16(m_Record, 6, 13);
    MPM3Bytes::Put16(m_Record, 8, 1);
    _NewMatchInfo* settings = Settings(m_pAIManager);
    if (IsParent()) {
        m_Record[RANDOM_AT] = uint8_t(MathKV::Random(2, 50));
        m_Record[RANDOM_AT + 1] = uint8_t(MathKV::Random(2, 50));
        const bool offPitch = settings && settings->nAIType == 2;
        const int stadium = offPitch ? MathKV::Random(3, 5) : MathKV::Random(0, 4);
        MPM3Bytes::Put16(m_Record, STADIUM_AT, stadium);
        if (settings) settings->nStadium = uint16_t(stadium);
        const int home = MathKV::Random(0, 100) >= 50 ? 1 : 0;
        MPM3Bytes::Put16(m_Record, KICKOFF_AT, home);
        MPM3Bytes::Put16(m_Record, KICKOFF_AT + 2, 1 - home);
    }
    if (settings) settings->bAutoLineUp[0] = 0, settings->bAutoLineUp[1] = 1;
}

void CMPM3State_MatchSetting::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    // Messages of another id, such as the keep-alive, are dropped silently; only a faulty settings
    // record is logged. The length test comes first because the id takes two bytes.
    if (length < 2 || MPM3Bytes::Get16(b, 0) != MSG_ID) return;
    if (length != MSG_BYTES || peer != (IsParent() ? 1 : 0) || (!IsParent() && !HostRecordValid(b))) {
        AppLogException("match settings: a record of %d bytes from peer %d refused", length, peer);
        return;
    }
    const _MPM3PlayerInfo* client = GetPlayerInfoByAID(1);
    const bool clientHasSide = client && client->nTeam >= 0;
    if (IsParent()) {
        // The client's own value is a setting of the menu like the others.
        if (!InRange(b, OWN_VALUE_AT, 0, 11)) {
            AppLogException("match settings: own value %d from peer %d refused", MPM3Bytes::Get16(b, OWN_VALUE_AT),
                            peer);
            return;
        }
        // When the client plays no side, the host's value at byte 20 stands.
        if (clientHasSide) std::memcpy(m_Record + OWN_VALUE_AT, b + OWN_VALUE_AT, 2);
        return;
    }
    // The copy below replaces all 58 bytes, so the client's own word is set aside first and put
    // back afterwards. Without that, each host record would undo the client's choice with an older
    // echo of it.
    uint8_t own[2];
    std::memcpy(own, m_Record + OWN_VALUE_AT, 2);
    std::memcpy(m_Record, b, MSG_BYTES);
    if (clientHasSide) std::memcpy(m_Record + OWN_VALUE_AT, own, 2);
    m_bReceived = 1;
    // Both devices play in the stadium the host drew.
    if (_NewMatchInfo* settings = Settings(m_pAIManager)) settings->nStadium = uint16_t(GetStadium());
}

void CMPM3State_MatchSetting::UpdateMPMState() { SendData(m_Record, sizeof m_Record); }

void CMPM3State_MatchSetting::SetConfirmed() { m_pManager->EnterMPState(MPM3_STATE_SELECT_STRIP, 0, 0, 0); }

// Stores the value unclamped, unlike SetSetting; callers must keep it within 0 to 11, or the other
// device refuses the record.
void CMPM3State_MatchSetting::SetOwnValue(int value) { MPM3Bytes::Put16(m_Record, OWN_VALUE_AT, value); }

int CMPM3State_MatchSetting::GetStadium() const { return MPM3Bytes::Get16(m_Record, STADIUM_AT); }

int CMPM3State_MatchSetting::GetHomeKicksOff() const { return MPM3Bytes::Get16(m_Record, KICKOFF_AT); }

// The limits match those in HostRecordValid, so the client accepts the result: a cursor of 20 is
// stored as 13.
void CMPM3State_MatchSetting::SetStadiumChoices(int cursor, int time, int weather) {
    MPM3Bytes::Put16(m_Record, CURSOR_AT, std::clamp(cursor, 0, WHEEL_POSITIONS - 1));
    MPM3Bytes::Put16(m_Record, TIME_CHOICE_AT, std::clamp(time, 0, TIME_CHOICES - 1));
    MPM3Bytes::Put16(m_Record, WEATHER_CHOICE_AT, std::clamp(weather, 0, WEATHER_CHOICES - 1));
}

// Replaces the stadium drawn in the constructor; the next update carries the new draws to the
// client.
void CMPM3State_MatchSetting::DrawRandomChoices() {
    MPM3Bytes::Put16(m_Record, STADIUM_AT, MathKV::Random(0, STADIUMS - 1));
    MPM3Bytes::Put16(m_Record, RANDOM_WEATHER_AT, MathKV::Random(0, 2));
    MPM3Bytes::Put16(m_Record, RANDOM_TIME_AT, MathKV::Random(0, 1));
}

void CMPM3State_MatchSetting::SetSetting(int setting, int value) {
    if (setting < 0 || setting >= SHARED_SETTINGS) return;
    // Each setting is a two-byte word, so setting 9 lies at byte 30. Setting 4 shares its word
    // with SetOwnValue.
    MPM3Bytes::Put16(m_Record, SETTINGS_AT + 2 * setting, std::clamp(value, 0, 11));
}

// An index outside 0 to 9 gives 0, which cannot be told apart from a setting whose value is 0.
int CMPM3State_MatchSetting::GetSetting(int setting) const {
    return setting >= 0 && setting < SHARED_SETTINGS ? MPM3Bytes::Get16(m_Record, SETTINGS_AT + 2 * setting) : 0;
}
