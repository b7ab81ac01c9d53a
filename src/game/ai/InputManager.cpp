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
    // Not built yet: the side of user 0 and the ids and sides of the further users of a multiplayer
    // match; the multiplayer work (until then they join side 0 as user i).
    m_pInputs[0] = new CInput(this, 0, 0, side, 0);
    for (int i = 1; i < n; ++i) m_pInputs[i] = new CInput(this, i, i, side, 0);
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
    // Not built yet: which users are still connected; the multiplayer work (until then every user stays).
    CalculateInputCountOfTeam();
}

void CInputManager::ReleaseAllInput() {
    for (CInput*& in : m_pInputs) {
        delete in;
        in = nullptr;
    }
    m_nInputCount = 0;
}
