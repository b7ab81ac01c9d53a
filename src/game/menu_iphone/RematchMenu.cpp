/*
 * Shows the score of the match just played and offers another one or the way out. Outside a
 * session "again" starts the match at once. In a session it only records a wish, and each update
 * tries to fulfil it until the session reaches a state that allows the restart. Leaving goes
 * through a confirmation.
 */
#include "game/menu_iphone/RematchMenu.h"
#include <cstdio>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Wireless/MPM3State_Scene.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

using F = CMenuFactory;

CRematchMenu::CRematchMenu(CMenuFactory* factory) : CMainMenu(factory) {
    m_nItemCount = 2;
    m_bShowBack = m_bShowNext = 0;
}

// Any index other than ITEM_MENUS gets the "again" button; the second stands 20 further left and
// 60 lower.
CButtonMenu::Button CRematchMenu::GetButton(int i) {
    return i == ITEM_MENUS ? CButtonMenu::Button{150, 160, 180, 42, TEXT_MENUS, nullptr}
                           : CButtonMenu::Button{170, 100, 180, 42, TEXT_AGAIN, nullptr};
}

void CRematchMenu::OnEnter() {
    m_nCurItem = -1;
    m_nFrame = 0;
    m_nTouchPage = 0;
    // A wish left from an earlier visit would otherwise restart the next match unasked.
    m_bWish = false;
    StartSessionCountDown(m_nCountDownX, m_nCountDownY);
}

void CRematchMenu::Update() {
    ++m_nFrame;
    CMenu::Update();
    // The common update may have changed the menu, so the wish is followed up only while this one
    // is still current.
    if (m_pFactory && m_pFactory->GetCurrentMenu() == this) UpdateDataFromMPManager();
}

void CRematchMenu::UpdateDataFromMPManager() {
    CMultiPlayerManager3* mp = m_pMPManager;
    if (!mp || !m_bWish) return;
    if (CGameNetwork::m_iNetworkMode == 3) {
        // A lobby match starts again from its team choice.
        if (mp->IsCurrentMPState(MPM3_STATE_SELECT_TEAM)) {
            m_bWish = false;
            mp->OnMsg_RestartMatch();
        }
        // Returns whether or not the restart went out, so a lobby match never takes part in the
        // exchange of choices below.
        return;
    }
    if (auto* result = mp->GetStateAs<CMPM3State_Result>()) {
        result->SetChoice(1, 1);
        // Only the host starts the restart, and only once both sides have chosen. Until then the
        // wish stands and the test is repeated at the next update.
        if (mp->m_bIsHost && result->GetSecondChoice(0) && result->GetSecondChoice(1)) {
            // Cleared before sending, so one wish gives one restart.
            m_bWish = false;
            mp->SendRestartMatchInfo();
        }
    } else if (!mp->m_bIsHost && mp->IsCurrentMPState(MPM3_STATE_SELECT_SIDE)) {
        // The host has restarted: its announcement stands in for a restart message the link lost.
        m_bWish = false;
        mp->OnMsg_RestartMatch();
    }
}

void CRematchMenu::GoNext() {
    CGame* game = m_pGame;
    if (!game || !m_pFactory) return;
    if (m_nCurItem == ITEM_AGAIN && m_pMPManager) {
        // Pressing again while waiting changes nothing.
        m_bWish = true;
    } else if (m_nCurItem == ITEM_AGAIN) {
        if (CSoundManager* sound = game->GetSoundManager()) sound->StopAllSound();
        // The match settings are those of the match just played.
        game->SetGameState(CGameState::GS_MATCH);
    } else if (m_nCurItem == ITEM_MENUS) {
        m_pFactory->m_nPurpose = F::PURPOSE_LEAVE_AFTER_REMATCH;
        m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
    }
}

void CRematchMenu::GoBack() {
    if (!m_pGame || !m_pFactory) return;
    m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    if (CSoundManager* sound = m_pGame->GetSoundManager()) sound->StopAllSound();
    // Asked before ResetMatch, and it decides which menu follows: the online one for a lobby
    // match, the title screen otherwise.
    if (COnlineState::IsLobbyMatch()) {
        COnlineState::ResetMatch();
        CMPOnlineMainMenu::Open(m_pFactory, CMPOnlineMainMenu::PAGE_MAIN);
    } else {
        m_pFactory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
    }
    // If the game is already in its menu state, changing the menu is enough.
    if (m_pGame->GetCurrenGameState() != CGameState::GS_MENU) m_pGame->SetGameState(CGameState::GS_MENU);
}

void CRematchMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CRematchMenu::PaintResult(CGraphics* g) {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    // Without a team manager there is no result to show, and the buttons are drawn alone.
    if (!tm) return;
    // The match just played: both flags, the names under them and the score between.
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = tm->m_Team[side];
        if (m_pFactory) m_pFactory->DrawFlag(g, team.m_nTeamID, side ? 380 : 47, 48);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, CDataBase::GetTeamName(static_cast<uint8_t>(team.m_nTeamID)),
             side ? 406 : 74, 104, ANCHOR_HCENTER | ANCHOR_BOTTOM);
    }
    char score[16];
    std::snprintf(score, sizeof score, "%d - %d", tm->m_Team[0].m_nGoals, tm->m_Team[1].m_nGoals);
    Text(g, 3, CFont::COLOR_KEEP, 0xFFFFFFFFu, score, 240, 70, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CRematchMenu::DrawItems(CGraphics* g) {
    PaintResult(g);
    // In a session the first row offers the next match instead of the same one again. The casts
    // give both choices one type.
    const int texts[2] = {m_pMPManager ? static_cast<int>(TEXT_NEXT_MATCH) : static_cast<int>(TEXT_AGAIN), TEXT_MENUS};
    DrawSlantedRows(g, texts, m_nFrame);
    // The notice stays up for as long as the wish is unfulfilled.
    if (m_bWish) DrawWaiting(g, true);
}
