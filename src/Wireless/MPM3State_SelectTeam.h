// Team choice (3): the host alone picks both teams, or each side's leader picks its own; the host
// goes on to the match settings once both sides have confirmed. Both devices also agree on the
// slower of their two frame rates.
#pragma once
#include "Wireless/MPM3State.h"

class CMPM3State_SelectTeam : public CMPM3State {
public:
    enum { MSG_ID = 10, HOST_BYTES = 82, LEADER_BYTES = 44, DEFAULT_TEAM = 12, LOBBY_CLUB_TEAM = 69 };
    // The team both sides start with: a club when the lobby's user information says so.
    static int DefaultTeam(const int* lobbyInfo);
    CMPM3State_SelectTeam(CMultiPlayerManager3* manager, int aid);
    int GetState() const override { return MPM3_STATE_SELECT_TEAM; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;
    // The team menu's choice and its confirmation.
    void SetTeamIDInDB(int id);
    void SetConfirmed(int flag);
    int GetTeamIDOfSide(int side) const { return side == 0 || side == 1 ? m_nTeam[side] : -1; }
    bool IsSideConfirmed(int side) const { return (side == 0 || side == 1) && m_bSideConfirmed[side]; }
    // The rate both devices run the match at, once agreed; -1 before.
    int GetAgreedFrameRate() const { return m_nAgreedFrameRate; }
    // Set once a message of the other device has arrived.
    int GetReceiveIndex() const { return m_nReceived; }
    // Which side a choice of this device goes to: -1 none (not the one to choose now).
    int SideToChoose() const;

private:
    void ApplyFrameRate();

    int m_bMyConfirmed = 0;
    int m_nMyTeam = DEFAULT_TEAM;
    int16_t m_nFrameRate[2] = {30, 30};
    uint8_t m_bSideConfirmed[2] = {};
    int16_t m_nTeam[2] = {DEFAULT_TEAM, DEFAULT_TEAM};
    int m_nReceived = 0;
    int m_nAgreedFrameRate = -1;
};
