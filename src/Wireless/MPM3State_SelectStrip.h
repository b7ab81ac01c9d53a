// Kits (5): the host alone, or each side's leader, picks the kit of a side and confirms; the host
// goes on to the team talk once both sides have.
#pragma once
#include "Wireless/MPM3State.h"

class CMPM3State_SelectStrip : public CMPM3State {
public:
    enum { MSG_ID = 12, HOST_BYTES = 8, LEADER_BYTES = 6 };
    CMPM3State_SelectStrip(CMultiPlayerManager3* manager, int aid);
    int GetState() const override { return MPM3_STATE_SELECT_STRIP; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;
    // The kit menu's step (direction 0 forwards) and its confirmation.
    void SwitchStripType(int direction);
    void SetConfirmed();
    int GetStripOfSide(int side) const { return side == 0 || side == 1 ? m_nStrip[side] : 0; }
    int GetMyStrip() const { return m_nMyStrip; }
    bool IsSideConfirmed(int side) const { return (side == 0 || side == 1) && m_bSideConfirmed[side]; }

private:
    void EnterWhenBothConfirmed();
    void Publish();

    int m_bMyConfirmed = 0;
    int m_nMyStrip = 0;
    uint8_t m_bSideConfirmed[2] = {};
    int16_t m_nStrip[2] = {};
};
