// Open play (16): the host sends the whole visible match bit-packed on every update; the client
// sends its keys and mirrors the match, moving half-way each update while it is far behind the
// latest record so that a late or lost message does not make the players jump.
#pragma once
#include "Wireless/MPM3Message_P_Playing.h"
#include "Wireless/MPM3State.h"

class CMPM3State_Playing : public CMPM3State {
public:
    enum { CLIENT_BYTES = 6 };
    CMPM3State_Playing(CMultiPlayerManager3* manager, int aid);
    int GetState() const override { return MPM3_STATE_PLAYING; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;

    // The client's records: the latest received and the one last applied.
    const _MPM3Message_P_Playing& GetLatest() const { return m_Latest; }
    const _MPM3Message_P_Playing& GetApplied() const { return m_Applied; }
    bool HasRecord() const { return m_bHasRecord; }
    // The client's step towards the latest record (done each update before applying it).
    void Interpolate();
    // The record the host sends now.
    void BuildRecord(_MPM3Message_P_Playing& r) const;
    // The record's event word on the host: in the shoot-out the first kick that changed since the
    // phase began, as (result + 1) | kick << 8 (0 none); otherwise the ball holder's power gauge:
    // its power, its action in bits 8-13 (3 for the actions that read negative) and its two flags.
    int EventWord() const;
    // What a new record tells the client besides the picture: the ball holder, the shoot-out's kick
    // or its own player's gauge, the marked player, the sound.
    void ApplyNews(const _MPM3Message_P_Playing& r);

    enum { EVENT_ACTION_NEGATIVE = 3, ACTION_THROUGH_PASS = 0x8002, GOAL_IN_SHOOT_OUT_CLOCK = 1451999 };

private:
    void UpdateParent();
    void UpdateChild();
    void Apply(const _MPM3Message_P_Playing& r);
    void LogPicture(const _MPM3Message_P_Playing& r);
    // A kick of the shoot-out the host counted: the client's goal record of it.
    void AddShootOutGoal(int side);

    long long m_nStartMs = 0;
    int m_nStartKicks[10] = {};  // the shoot-out's kicks when the phase began
    int m_nPictureStep = -1;     // the last step of the match clock whose picture was logged
    bool m_bHasRecord = false;
    _MPM3Message_P_Playing m_Latest, m_Applied;
};
