// One phase of a two-device match (side choice, teams, ..., open play, the result): the multiplayer
// manager creates it when the phase begins, updates it once a frame and hands it every message of
// the other device. The helpers answer from the manager's player slots.
#pragma once
#include <cstdint>
#include "Wireless/MultiPlayerManager3.h"

class CPlayer;

class CMPM3State {
public:
    CMPM3State(CMultiPlayerManager3* manager, int aid);
    virtual ~CMPM3State() = default;
    // A phase without messages of its own ignores the other device.
    virtual void OnReceivedData(int, void*, int) {}
    // 1 when the link took the message.
    virtual int SendData(const void* data, unsigned short length);
    virtual int GetState() const = 0;
    // A phase without a per-frame step.
    virtual void UpdateMPMState() {}

    static void OnReceivedData_Static(CMPM3State* state, int peer, void* data, int length);
    // The object of that phase, or null for the phases without one (0, 1, 9).
    static CMPM3State* Create(MPMANAGER3_STATE state, CMultiPlayerManager3* manager, int aid, int p1, int p2, int p3);

    bool IsParent() const { return m_nAID == 0; }
    bool IsFirstClient() const { return m_nAID == 1; }
    int GetAID() const { return m_nAID; }
    int GetAIDForAI() const { return m_nAID; }
    int GetTeamID() const;  // -1 none
    int GetOpTeamID() const { return GetTeamID() == 0 ? 1 : 0; }
    int GetPlayerID() const;
    bool HadPlayerInTeam(int team) const;
    bool HadPlayerInOpTeam() const { return HadPlayerInTeam(GetOpTeamID()); }
    bool IsTeamLeader() const;
    // In the team and kit phases the host chooses for both sides when nobody plays the other one;
    // otherwise each side's leader chooses for its own.
    bool ParentControlBothSide() const { return IsParent() && !HadPlayerInOpTeam(); }
    const _MPM3PlayerInfo* GetMyPlayerInfo() const { return GetPlayerInfoByAID(m_nAID); }
    const _MPM3PlayerInfo* GetPlayerInfoByAID(int aid) const { return m_pManager->GetPlayerInfoByAID(aid); }
    // Players as the messages number them: team x 11 + index; -1 (or null) for none.
    int PlayerNumber(const CPlayer* p) const;
    CPlayer* PlayerByNumber(int number) const;

protected:
    enum { NONE = 255 };  // no player
    // The 4-byte message of id 0 that every phase ignores.
    void SendKeepAlive();
    // The marked player (team x 11 + index, 255 none), the offside flag in bit 8; and its use on the
    // client.
    int MarkedWord() const;
    void ApplyMarked(int word);

    int m_bReceived = 0;
    int m_nAID = 0;
    CMultiPlayerManager3* m_pManager = nullptr;
    CAIManager* m_pAIManager = nullptr;
    uint32_t m_nKeyStatus[2] = {};
};
