#include "game/menu_iphone/multiplayer/MPTeamSelectionMenu.h"
#include "Wireless/MPM3State_SelectTeam.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/multiplayer/MPMenu.h"
#include "osp/Log.h"

namespace {

using F = CMenuFactory;

}  // namespace

CMPM3State_SelectTeam* CMPTeamSelectionMenu::TeamState() const {
    return m_pGame && m_pGame->m_pMultiPlayerManager
               ? m_pGame->m_pMultiPlayerManager->GetStateAs<CMPM3State_SelectTeam>()
               : nullptr;
}

void CMPTeamSelectionMenu::OnEnter() {
    CTeamSelectionMenu::OnEnter();
    if (CTournament* store = CTournament::GetTournament()) store->UnlockNewTeam(0);
    m_nTeams[0] = m_nTeams[1] = CMPM3State_SelectTeam::DEFAULT_TEAM;
    for (TeamValue& v : m_pFactory->m_TeamValues) ShowTeam(v, CMPM3State_SelectTeam::DEFAULT_TEAM);
    m_nChoosing = -1;
    m_nStep = GetTeamIDInCurrentState() == 1 ? STEP_AWAY : STEP_HOME;
    InitTeamInformation();
}

// A record showing that team (the pickers' area and index follow it).
void CMPTeamSelectionMenu::ShowTeam(TeamValue& v, int team) {
    if (team < 0) return;
    v.nTeamID = team;
    UpdateTeamValueByTeam(v);
    UpdateTeamValueByArea(v);
    CTeam::LoadTeamInfo(v.nTeamID, &v.team);
    int values[8];
    OctagonValues(v, values);
    v.octagon.Init(values);
}

bool CMPTeamSelectionMenu::TakesMoves() {
    const CMPM3State_SelectTeam* s = TeamState();
    return s && m_nChoosing >= 0 && s->GetReceiveIndex() > 0;
}

void CMPTeamSelectionMenu::OnItemMoveUp() {
    if (TakesMoves()) CTeamSelectionMenu::OnItemMoveUp();
}
void CMPTeamSelectionMenu::OnItemMoveDown() {
    if (TakesMoves()) CTeamSelectionMenu::OnItemMoveDown();
}
void CMPTeamSelectionMenu::OnItemMoveLeft() {
    if (TakesMoves()) CTeamSelectionMenu::OnItemMoveLeft();
}
void CMPTeamSelectionMenu::OnItemMoveRight() {
    if (TakesMoves()) CTeamSelectionMenu::OnItemMoveRight();
}
void CMPTeamSelectionMenu::OnItemPageUp() {
    if (TakesMoves()) CTeamSelectionMenu::OnItemPageUp();
}
void CMPTeamSelectionMenu::OnItemPageDown() {
    if (TakesMoves()) CTeamSelectionMenu::OnItemPageDown();
}

void CMPTeamSelectionMenu::Update() {
    CTeamSelectionMenu::Update();
    if (m_pFactory && m_pFactory->GetCurrentMenu() == this) UpdateDataFromMPManager();
}

void CMPTeamSelectionMenu::UpdateDataFromMPManager() {
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    if (!mp) return;
    const int phase = mp->GetCurrentState();
    if (phase > MPM3_STATE_SELECT_TEAM && phase <= MPM3_STATE_LOADING) {
        // The stadium menu takes over (the launch's set-up, when it runs, has started the match itself).
        if (phase < MPM3_STATE_LOADING) Finish();
        return;
    }
    CMPM3State_SelectTeam* s = TeamState();
    if (!s) return;
    const int side = s->SideToChoose();
    if (side != m_nChoosing && side >= 0) {
        // The host that picks both goes on from the home team to the away team.
        if (side == 1 && m_nStep == STEP_HOME) {
            GetMyTeamValue() = GetCurTeamValue();
            m_nStep = STEP_AWAY;
            ShowTeam(GetCurTeamValue(), s->GetTeamIDOfSide(1));
            InitTeamInformation();
            m_nTitleZoom = TITLE_ZOOM;
        }
    }
    m_nChoosing = side;
    if (side >= 0) s->SetTeamIDInDB(GetCurTeamValue().nTeamID);
    for (int i = 0; i < 2; ++i) m_nTeams[i] = s->GetTeamIDOfSide(i);
    // What this device does not pick, it shows as the host has it.
    if (m_nStep == STEP_AWAY && GetMyTeamValue().nTeamID != m_nTeams[0]) {
        ShowTeam(GetMyTeamValue(), m_nTeams[0]);
        BuildStripTexture();
    }
    const int shown = m_nStep == STEP_AWAY ? 1 : 0;
    if (side < 0 && GetCurTeamValue().nTeamID != m_nTeams[shown]) {
        ShowTeam(GetCurTeamValue(), m_nTeams[shown]);
        InitTeamInformation();
    }
}

// The teams are chosen: they go into the match settings and the session goes on.
void CMPTeamSelectionMenu::Finish() {
    if (!m_pGame || m_pGame->m_bMPLaunchSetUp) return;
    CAIManager* ai = m_pGame->GetAIManager();
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    for (int side = 0; side < 2; ++side) {
        m_pGame->m_nMPLaunchTeam[side] = m_nTeams[side];
        m_pFactory->m_nTeam[side] = m_nTeams[side] + 1;
        if (device) device->m_NewMatchInfo.nTeamID[side] = uint16_t(m_nTeams[side]);
    }
    AppLog("multiplayer: teams %d and %d chosen", m_nTeams[0], m_nTeams[1]);
    // Both devices go through the stadium, settings, kits and match day together.
    m_pFactory->ChangeMenu(F::MENU_SELECT_STADIUM, 0, 0);
}

void CMPTeamSelectionMenu::GoNext() {
    m_nPressed = PRESSED_NONE;
    if (CMPM3State_SelectTeam* s = TeamState(); s && m_nChoosing >= 0) s->SetConfirmed(1);
}

// Back leaves the session: the multiplayer menu ends it (and the other device hears of it).
void CMPTeamSelectionMenu::GoBack() {
    m_nPressed = PRESSED_NONE;
    CMPMenu::LeaveSession(m_pFactory);
}

// Waiting while the other device chooses, and once the teams are chosen.
bool CMPTeamSelectionMenu::Waiting() const {
    const CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    return m_nChoosing < 0 || (mp && mp->GetCurrentState() != MPM3_STATE_SELECT_TEAM);
}

void CMPTeamSelectionMenu::DrawItems(CGraphics* g) {
    CTeamSelectionMenu::DrawItems(g);
    if (!Waiting()) return;
    m_nWaitingTextId = TEXT_WAITING;
    DrawWaiting(g, true);
}

void CMPTeamSelectionMenu::Draw3D() {
    if (!Waiting()) CTeamSelectionMenu::Draw3D();
}
