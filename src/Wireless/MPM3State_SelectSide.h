// Side choice (2): each player picks home or away and confirms; the host goes on to the team choice
// once both players have. Both devices also learn whether their databases match, since downloaded
// teams can only be offered when they do.
#pragma once
#include "Wireless/MPM3State.h"

class CMPM3State_SelectSide : public CMPM3State {
public:
    enum { MSG_ID = 9, HOST_BYTES = 84, CLIENT_BYTES = 12 };
    CMPM3State_SelectSide(CMultiPlayerManager3* manager, int aid);
    int GetState() const override { return MPM3_STATE_SELECT_SIDE; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;
    // The player list's choice of side (0 home, 1 away) and its confirmation.
    void SetTeamID(int side);
    void SetConfirmed(int flag);
    bool IsConfirmed(int aid) const { return aid >= 0 && aid < 2 && m_bConfirmed[aid]; }
    int GetChosenSide() const { return m_nSide; }
    bool SameDatabase() const { return m_nDBVer[0] == m_nDBVer[1]; }

private:
    uint8_t m_bConfirmed[2] = {};
    int m_bMyConfirmed = 0;
    int m_nSide = -1;
    int32_t m_nDBVer[2] = {};
    int32_t m_nMyDBVer = 0;
};
