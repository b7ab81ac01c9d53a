/*
 * Lets the user change the set-piece taker kept in the team manager's share status. OnEnter
 * remembers the current taker and puts the cursor on his line-up slot, StepCursor moves it within
 * the eleven, and GoNext writes the chosen player back, then resumes the match or, in a session,
 * returns to the pause menu. GoBack restores the remembered taker. Both exits hand their taker to
 * PublishTaker, which does nothing outside a session.
 */
#include "game/menu_iphone/lineup/SelectKickPlayerMenu.h"
#include "Wireless/MPM3State_SubMain.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "system/SoundManager.h"

using F = CMenuFactory;

CSelectKickPlayerMenu::CSelectKickPlayerMenu(CMenuFactory* factory) : CLineUpMenu(factory) {}

void CSelectKickPlayerMenu::OnEnter() {
    EnterSquad();
    SetupBackground();
    CTeamManager* tm = Teams();
    m_pTaker = tm ? tm->m_ShareStatus.pSetPieceTaker : nullptr;
    // A taker from the other team has no place in this list, so the cursor then starts at 0, as it
    // does for a slot outside the eleven.
    const int slot = m_pTaker && m_pTaker->m_pMyTeam == m_pTeam ? m_pTaker->GetPlySubstitutionIdx() : 0;
    m_nListTop = 0;
    m_nCursor = slot >= 0 && slot < PITCH ? slot : 0;
    m_nMarked = m_nPicked = NO_ENTRY;
    m_bPicking = false;
    m_nMode = MODE_EDIT;
    m_bBanWarning = false;
    m_nPage = 1;
    m_bDragging = false;
    LoadSlotRoles();
    CursorMoved();
    m_bShowNext = m_bShowBack = 1;
}

void CSelectKickPlayerMenu::StepCursor(int dir) {
    // A short squad shortens the range: 9 members give a last entry of 8, and an empty squad gives
    // -1, so the loop never runs.
    const int last = (m_nSquadSize < PITCH ? m_nSquadSize : PITCH) - 1;
    // With entry 4 barred, a step down from 3 lands on 5. If nobody eligible is left in that
    // direction, the cursor stays and CursorMoved is not called.
    for (int p = m_nCursor + dir; p >= 0 && p <= last; p += dir)
        if (!IsPlayerReded(p)) {
            m_nCursor = p;
            CursorMoved();
            return;
        }
}

void CSelectKickPlayerMenu::OnItemMoveUp() { StepCursor(-1); }

void CSelectKickPlayerMenu::OnItemMoveDown() { StepCursor(1); }

bool CSelectKickPlayerMenu::ResumeMatch() {
    CGame* game = m_pGame;
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH || !game->GetCurrenState()) return false;
    CGameState* state = game->GetCurrenState();
    if (state->m_nRunState != CGameState::RS_PAUSED) return false;
    if (CSoundManager* sound = game->GetSoundManager()) sound->StopAllSound();
    if (CAIManager* ai = game->GetAIManager()) ai->SetPaused(0, 0);
    state->m_nRunState = CGameState::RS_RUNNING;
    if (m_pFactory) m_pFactory->m_bRedraw = 1;
    return true;
}

void CSelectKickPlayerMenu::GoNext() {
    CTeamManager* tm = Teams();
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    // The side that has the set piece goes before the user's own team. If it has no player at the
    // cursor, the call ends before anything is written.
    CTeam* kicking = ss.pSetPieceSide ? ss.pSetPieceSide : m_pTeam;
    CPlayer* kicker = kicking ? kicking->GetPlayer(CursorPosition()) : nullptr;
    if (!kicker) return;
    ss.pSetPieceTaker = kicker;
    PublishTaker(kicker);
    // A session's match stays paused until both devices resume it.
    if (!m_pMPManager && !ResumeMatch()) return;
    const int state = ss.nMatchState;
    // The range test relies on the match states from corner to penalty being consecutive. A kicker
    // who already owns the ball needs no new placement.
    if (state >= MATCH_STATE_CORNER && state <= MATCH_STATE_PENALTY && kicker != ss.pBallOwner) {
        if (CKVCamera* camera = m_pGame ? m_pGame->GetKVCamera() : nullptr) camera->PopCameraMode();
        tm->SetPlacementState(PLACEMENT_READY);
    }
    if (m_pMPManager && m_pFactory) m_pFactory->ChangeMenu(F::MENU_PAUSE, 0, 0);
}

void CSelectKickPlayerMenu::PublishTaker(const CPlayer* taker) const {
    CMPM3State_SubMain* talk = m_pMPManager ? m_pMPManager->GetStateAs<CMPM3State_SubMain>() : nullptr;
    if (!talk || !taker || !taker->m_pMyTeam || !IsTeamLeader()) return;
    const int slot = taker->GetPlySubstitutionIdx();
    if (slot < 0 || slot >= CTeam::PLAYER_COUNT) return;
    // The added 1 keeps the request non-zero: team 0, slot 0 gives 1 << 8 = 256. The slot check
    // above stops one team's numbers from running into the next team's.
    talk->SetRequest((taker->m_pMyTeam->m_nTeamIndex * CTeam::PLAYER_COUNT + slot + 1) << 8);
}

void CSelectKickPlayerMenu::GoBack() {
    // The remembered taker may be null; it is restored all the same, and PublishTaker then sends
    // nothing.
    if (CTeamManager* tm = Teams()) tm->m_ShareStatus.pSetPieceTaker = m_pTaker;
    PublishTaker(m_pTaker);
    if (m_pGame) m_pGame->UpdateOrientation();
    if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_PAUSE, 0, 0);
}

void CSelectKickPlayerMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }
