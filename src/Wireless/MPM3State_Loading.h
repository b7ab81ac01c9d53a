// Loading (7): each device says when its match has loaded; both go on to the entrance together.
#pragma once
#include "Wireless/MPM3State.h"

class CMPM3State_Loading : public CMPM3State {
public:
    enum { MSG_ID = 14, MSG_BYTES = 4 };
    using CMPM3State::CMPM3State;
    int GetState() const override { return MPM3_STATE_LOADING; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;
    // The match state calls it when its loading has finished.
    void SetConfirmed();
    bool HadAllPlayerConfirmed() const;

private:
    int m_bMyConfirmed = 0;
    uint8_t m_bConfirmed[2] = {};
};
