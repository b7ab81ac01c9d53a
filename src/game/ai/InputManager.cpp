#include "game/ai/InputManager.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Player.h"

CInputManager::CInputManager(CAIManager* owner) : m_pOwner(owner) { AllocInputManagerByUserCount(); }

CInputManager::~CInputManager() { ReleaseAllInput(); }

void CInputManager::AllocInputManagerByUserCount() {
    ReleaseAllInput();
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    InitializeInput(mp && mp->m_bIsHost ? mp->GetValidPlayerCount() : 1);
    CalculateInputCountOfTeam();
}

void CInputManager::InitializeInput(int n) {
    ReleaseAllInput();
    if (n < 1) n = 1;
    if (n > MAX_INPUTS) n = MAX_INPUTS;
    // The local user plays his club's side of a competition's match, home or away, and no side of a
    // match he only watches.
    int side = 0;
    if (m_pDevice && !CMultiPlayerManager3::GetMultiPlayerManager3()) {
        CTournament* competition = CTournament::GetTournament();
        IMatchRuler* ruler = competition && competition->IsInTournament() ? CTournament::GetCurTournament() : nullptr;
        if (m_pDevice->IsWatchMatch())
            side = -1;
        else if (ruler)
            side = ruler->IsHomeTeam() ? 0 : 1;
    }
    // In a session the host's user i is peer i (its keys come through keypad i), on that peer's side;
    // a client's one user plays its own side.
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    for (int i = 0; i < n; ++i) {
        int userSide = side;
        if (mp) {
            const _MPM3PlayerInfo* slot = mp->GetPlayerInfoByAID(mp->m_bIsHost ? i : mp->GetAIDForAI());
            userSide = slot && slot->nTeam >= 0 ? slot->nTeam : -1;
        }
        m_pInputs[i] = new CInput(this, i, i, userSide, 0);
    }
    m_nInputCount = n;
}

void CInputManager::CalculateInputCountOfTeam() {
    m_nTeamInputs[0] = m_nTeamInputs[1] = 0;
    for (int i = 0; i < m_nInputCount; ++i) {
        const CInput* in = m_pInputs[i];
        if (in->IsActive() && (in->m_nTeam == 0 || in->m_nTeam == 1)) m_nTeamInputs[in->m_nTeam]++;
    }
}

void CInputManager::DeactivateInput(int i) {
    CInput* in = GetInput(i);
    if (!in) return;
    in->m_bActive = 0;
    if (CPlayer* p = in->GetAssociatePlayer()) {
        if (p->m_pInput == in) p->SetInputHandle(nullptr);
    }
    in->m_pPlayer = nullptr;
    in->ModifyTeamID(-1);
}

void CInputManager::ReAllocInputManagerByUserValidState() {
    // Input i is peer i's on the host, which alone calls this.
    if (CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3())
        for (int i = 0; i < m_nInputCount; ++i)
            if (m_pInputs[i] && m_pInputs[i]->IsActive() && !mp->GetPlayerInfoByAID(i)) DeactivateInput(i);
    CalculateInputCountOfTeam();
}

void CInputManager::ReleaseAllInput() {
    for (CInput*& in : m_pInputs) {
        delete in;
        in = nullptr;
    }
    m_nInputCount = 0;
}
