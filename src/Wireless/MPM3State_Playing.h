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

private:
    void UpdateParent();
    void UpdateChild();
    void Apply(const _MPM3Message_P_Playing& r);
    void LogPicture(const _MPM3Message_P_Playing& r);

    long long m_nStartMs = 0;
    int m_nPictureStep = -1;  // the last step of the match clock whose picture was logged
    bool m_bHasRecord = false;
    _MPM3Message_P_Playing m_Latest, m_Applied;
};
