// Pool 7 of a side: the one player who goes for a free ball. He reacts after a delay that his
// reactions set, becomes his side's receiver and may decide once on a first-time kick.
#pragma once
#include "game/ai/AIPool.h"
#include "m3d/M3DXVector3.h"

class CGoForBallPool : public CAIPool {
public:
    int GetType() override { return 7; }  // its row of the pool table
    void InitializePool(CTeam* team) override {
        m_pTeam = team;
        SetCapacity(1);
        Clean();
    }
    // Only an available player; he takes the place of the one before.
    int Add(int slot) override;
    void Update() override;

    // The first-time kick decided once: a shot, a clearance or a pass, each only when it can be met.
    void DoDirect();
    bool CheckShoot();
    bool CheckPass();
    bool CheckOutOfTrouble();

    int m_bHuman = 0;
    int m_nDelay = 0;          // updates before he reacts
    int m_bFirstTimeDone = 0;  // the first-time kick has been decided
    M3DXVector3 m_vTarget;     // where the first-time kick goes
    CPlayer* m_pPassTarget = nullptr;
    bool m_bCross = false;  // the first-time pass is a cross

private:
    CPlayer* Member() const { return GetMember(0); }
    int RemainingTravel() const;
    void UpdateHuman(CPlayer* p);
};
