// A match between two devices started from the launch (--mp-host, --mp-join): the session goes
// through the set-up phases with each device's defaults (the home side for the host, the away side
// for its client, the first choices of teams and kits), then both load the match together.
#include <cstring>
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MPM3State_MatchSetting.h"
#include "Wireless/MPM3State_SelectSide.h"
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3State_SelectTeam.h"
#include "Wireless/MPM3State_SubMain.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MatchFrame.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/prepare/SettingMenu.h"
#include "osp/Log.h"

namespace {

// Updates the host waits in the settings phase, so that its client has the host's draws.
constexpr int kSettingUpdates = 15;

}  // namespace

// Starts the session asked for at launch; UpdateMPLaunchSetUp then carries it through the phases.
// The request is cleared first, so a failed start is not tried again.
void CGame::StartMPLaunch() {
    const int launch = m_nMPLaunch;
    m_nMPLaunch = MP_LAUNCH_NONE;
    if (launch == MP_LAUNCH_NONE) return;
    // A port of zero or less means none was given: the listening port stays as it is, and the
    // default port is used for joining.
    if (m_nMPLaunchPort > 0) CGameNetwork::m_iListenPort = m_nMPLaunchPort;
    InitializeMultiPlayerManager();
    m_bMPLaunchSetUp = 1;
    m_nMPLaunchUpdates = 0;
    CMultiPlayerManager3* mp = m_pMultiPlayerManager;
    const int port = m_nMPLaunchPort > 0 ? m_nMPLaunchPort : NETWORK_DEFAULT_PORT;
    const int r = launch == MP_LAUNCH_HOST ? mp->StartHost() : mp->StartConnect(m_szMPJoinAddress, port);
    if (r != 0) {
        AppLogException("multiplayer: %s failed (%d)", launch == MP_LAUNCH_HOST ? "hosting" : "joining", r);
        LeaveForErrorMenu();
        return;
    }
    AppLog("multiplayer: %s on port %d", launch == MP_LAUNCH_HOST ? "hosting" : "joining", port);
}

// Acts for the user in whichever phase the session is in, one step per call. It stays idle unless
// StartMPLaunch has set the set-up flag, so sessions set up through the menus are not touched.
void CGame::UpdateMPLaunchSetUp() {
    CMultiPlayerManager3* mp = m_pMultiPlayerManager;
    if (!mp || !m_bMPLaunchSetUp) return;
    ++m_nMPLaunchUpdates;
    switch (mp->GetCurrentState()) {
        case MPM3_STATE_SELECT_SIDE:
            // The side is confirmed only once both devices count as valid players. The host then
            // takes side 0 and the client side 1, so they never claim the same one.
            if (auto* s = mp->GetStateAs<CMPM3State_SelectSide>(); s && mp->GetValidPlayerCount() == 2) {
                s->SetTeamID(mp->m_bIsHost ? 0 : 1);
                s->SetConfirmed(1);
            }
            break;
        case MPM3_STATE_SELECT_TEAM:
            if (auto* s = mp->GetStateAs<CMPM3State_SelectTeam>()) {
                // The kit phase reads them from the match settings (the same team twice: the away kit).
                CDevice* device = m_pAIManager ? m_pAIManager->GetDevice() : nullptr;
                for (int side = 0; side < 2; ++side) {
                    m_nMPLaunchTeam[side] = s->GetTeamIDOfSide(side);
                    if (device) device->m_NewMatchInfo.nTeamID[side] = uint16_t(m_nMPLaunchTeam[side]);
                }
                s->SetConfirmed(1);
            }
            // Restarts the count at each update of the team phase, so that the wait in the
            // settings phase does not include the time spent before it.
            m_nMPLaunchUpdates = 0;
            break;
        case MPM3_STATE_MATCH_SETTING:
            if (auto* s = mp->GetStateAs<CMPM3State_MatchSetting>()) {
                // Both devices copy the values at every update, so the last ones seen before the
                // phase ends are used for the match.
                m_nMPLaunchStadium = s->GetStadium();
                m_nMPLaunchWindTemp = s->GetWindAndTemperature();
                // Only the host confirms. The count is raised before the test, so when the
                // settings follow the team phase directly, updates 1 to 15 wait and the 16th
                // confirms.
                if (mp->m_bIsHost && m_nMPLaunchUpdates > kSettingUpdates) s->SetConfirmed();
            }
            break;
        case MPM3_STATE_SELECT_STRIP:
            if (auto* s = mp->GetStateAs<CMPM3State_SelectStrip>()) {
                for (int side = 0; side < 2; ++side) m_nMPLaunchKit[side] = s->GetStripOfSide(side);
                s->SetConfirmed();
            }
            break;
        case MPM3_STATE_SUB_MAIN:
            if (auto* s = mp->GetStateAs<CMPM3State_SubMain>()) s->SetReady();
            break;
        case MPM3_STATE_LOADING:
            // Cleared before the match starts, so further updates in the loading phase cannot
            // start it again.
            m_bMPLaunchSetUp = 0;
            StartMPMatch();
            break;
        default: break;
    }
}

// Builds the match info from the values gathered during set-up. The info is initialized first and
// the choices are written over it, including the team numbers already stored in the team phase.
void CGame::StartMPMatch() {
    CDevice* device = m_pAIManager ? m_pAIManager->GetDevice() : nullptr;
    if (!device || !m_pMenuFactory) return;
    device->InitializeNewMatchInfo(nullptr);
    _NewMatchInfo& info = device->m_NewMatchInfo;
    info.nStadium = uint16_t(m_nMPLaunchStadium);
    info.nTimeType = 4;  // the shortest match
    info.nMatchType = 0;
    info.nAIType = 0;
    // Both sides get their line-up automatically, as no line-up menu is passed on this path.
    info.bAutoLineUp[0] = info.bAutoLineUp[1] = 1;
    // The host's draw, fitted into the weather's range as the settings menu fits it.
    const signed char* range = kWindTemp[info.nWeather < 3 ? info.nWeather : 0];
    // The draw packs two values: wind in bits 8 to 15 and temperature in the low byte. For
    // example, 0x0312 gives wind 3 and temperature 18 before each is fitted into its own pair of
    // the weather's row.
    info.nWind = uint16_t(CSettingMenu::FitIntoRange(m_nMPLaunchWindTemp >> 8 & 0xFF, range[0], range[1]));
    info.nTemperature = int16_t(CSettingMenu::FitIntoRange(m_nMPLaunchWindTemp & 0xFF, range[2], range[3]));
    for (int side = 0; side < 2; ++side) {
        _TeamDataBase team = {};
        CTeam::LoadTeamInfo(m_nMPLaunchTeam[side], &team);
        info.nTeamID[side] = uint16_t(m_nMPLaunchTeam[side]);
        info.nFormation[side] = team.m_nFormation;
        info.nKit[side] = uint16_t(m_nMPLaunchKit[side]);
        // The menu factory counts teams from one here, so team 0 is stored as 1.
        m_pMenuFactory->m_nTeam[side] = m_nMPLaunchTeam[side] + 1;
    }
    EnterMPMatch();
}

// Expects the device's match info to be filled in already. The training, shoot-out, highlights and
// replay settings are cleared before the state change, so that nothing left from an earlier game
// carries over into this match.
void CGame::EnterMPMatch() {
    CDevice* device = m_pAIManager ? m_pAIManager->GetDevice() : nullptr;
    if (!device) return;
    const _NewMatchInfo& info = device->m_NewMatchInfo;
    device->SetWatchMatch(false);
    m_nTrainingLesson = 0;
    m_bShootOutOnly = 0;
    m_bHalfTimeHighlights = 0;
    m_bWatchingSavedReplay = 0;
    AppLog("multiplayer: teams %d and %d in stadium %d", info.nTeamID[0], info.nTeamID[1], info.nStadium);
    SetGameState(CGameState::GS_MATCH);
}
