/*
 * Asks one yes-or-no question for many occasions, such as leaving a match, a career or a
 * competition, saving, logging out, or deleting a replay. On entry KindFor turns the factory's
 * previous menu and purpose into a kind, and that kind then decides the title, the background, the
 * buttons and what each answer does. Yes runs through GoNext, which may hand over to LeaveMatch or
 * LeaveAfterRematch, while No runs through GoBack to the menu NoTarget names. Logging out is the
 * one answer that does not finish at once: it sets a waiting flag that Update watches until the
 * lobby is through or the time is up.
 */
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Wireless/MultiPlayerManager3.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ReplaySave.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/System.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;

// The online lobby's states the logout goes through.
const int kLogoutState = 20, kProcessBusy = 1;

// True only for network mode 3 with a multiplayer manager present; other network modes count as
// not online here.
bool OnlinePlay(const CMenu* m) { return m->m_pMPManager && CGameNetwork::m_iNetworkMode == 3; }

}  // namespace

// The order of the tests is the rule: the two special cases of the previous menu come first, then
// the purpose, then the previous menu alone. Coming from the cup menu with PURPOSE_CUP gives the
// save question, with PURPOSE_QUIT the quit question, and with a purpose not listed the leave
// question.
int CConfirmMenu::KindFor(int previous, int purpose, int lastKind, bool& centred) {
    centred = true;
    if (previous == F::MENU_SELECT_REPLAY)
        return purpose == F::PURPOSE_DELETE_REPLAY ? KIND_DELETE_REPLAY : KIND_RATE_REPLAY;
    if (previous == F::MENU_CUP_LEAGUE_MAIN && purpose == F::PURPOSE_CUP) return KIND_SAVE_COMPETITION;
    switch (purpose) {
        case F::PURPOSE_IN_MATCH: return KIND_LEAVE_MATCH;
        case F::PURPOSE_LEAVE_AFTER_REMATCH: return KIND_LEAVE_AFTER_REMATCH;
        case F::PURPOSE_CLUB_CAREER: return KIND_LEAVE_CLUB_CAREER;
        case F::PURPOSE_LEGEND_CAREER: return KIND_LEAVE_LEGEND_CAREER;
        case F::PURPOSE_CLUB_DAY: return KIND_CLUB_DAY;
        case F::PURPOSE_LEGEND_DAY: return KIND_LEGEND_DAY;
        case F::PURPOSE_SAVE_CLUB: return KIND_SAVE_CLUB_CAREER;
        case F::PURPOSE_SAVE_LEGEND: return KIND_SAVE_LEGEND_CAREER;
        case F::PURPOSE_QUIT: return KIND_QUIT;
        default: break;
    }
    switch (previous) {
        case F::MENU_CUP_LEAGUE_MAIN: return KIND_LEAVE_COMPETITION;
        case F::MENU_KVLEAGUE_MAIN: return KIND_LEAVE_KVLEAGUE;
        case F::MENU_MP_ONLINE_MAIN: return KIND_LOGOUT;
        // Nothing matched, so the kind of the last visit stays and the buttons go to the wide
        // layout.
        default: centred = false; return lastKind;
    }
}

// The menu a No returns to, which is the one the question was asked from. The two day kinds have
// none and give -1, which GoBack takes as staying here.
int CConfirmMenu::NoTarget(int kind) {
    switch (kind) {
        case KIND_RATE_REPLAY:
        case KIND_DELETE_REPLAY: return F::MENU_SELECT_REPLAY;
        case KIND_LEAVE_MATCH: return F::MENU_PAUSE;
        case KIND_LEAVE_AFTER_REMATCH: return F::MENU_REMATCH;
        case KIND_LEAVE_COMPETITION:
        case KIND_SAVE_COMPETITION: return F::MENU_CUP_LEAGUE_MAIN;
        case KIND_LEAVE_CLUB_CAREER:
        case KIND_SAVE_CLUB_CAREER: return F::MENU_MASTER_LEAGUE;
        case KIND_LEAVE_LEGEND_CAREER:
        case KIND_SAVE_LEGEND_CAREER: return F::MENU_BECOME_LEGEND;
        case KIND_LOGOUT: return F::MENU_MP_ONLINE_MAIN;
        case KIND_LEAVE_KVLEAGUE: return F::MENU_KVLEAGUE_MAIN;
        case KIND_QUIT: return F::MENU_NEW_MAIN;
        default: return -1;
    }
}

int CConfirmMenu::TitleText(int kind) {
    switch (kind) {
        case KIND_RATE_REPLAY:
        case KIND_DELETE_REPLAY: return 1637;
        case KIND_LOGOUT: return 1757;
        case KIND_SAVE_COMPETITION:
        case KIND_SAVE_CLUB_CAREER:
        case KIND_SAVE_LEGEND_CAREER: return 1375;
        case KIND_CLUB_DAY: return 1699;
        case KIND_LEGEND_DAY: return 1407;
        // No title at all: DrawTitle skips a negative number.
        case KIND_LEAVE_MATCH: return -1;
        default: return 1484;
    }
}

void CConfirmMenu::OnEnter() {
    m_bCountDown = 0;
    if (m_pMPManager && CGameNetwork::m_iNetworkMode != 0) {
        m_bCountDown = 1;
        m_nCountDownX = 217;
        m_nCountDownY = 255;
    }
    m_bWaiting = 0;
    m_bShowBack = m_bShowNext = 0;
    // Neither button is chosen on entry, so GoNext does nothing until the player has picked one.
    m_nCurItem = -1;
    m_nItemCount = 2;
    bool centred = false;
    const int previous = m_pFactory ? m_pFactory->m_nPrevMenu : 0;
    const int purpose = m_pFactory ? static_cast<int>(m_pFactory->m_nPurpose) : static_cast<int>(F::PURPOSE_NONE);
    // The old m_nKind goes in as the fallback and is overwritten by the result, so it has to
    // survive between visits.
    m_nKind = static_cast<unsigned char>(KindFor(previous, purpose, m_nKind, centred));
    m_bCentred = centred ? 1 : 0;
    // The touch page follows the same flag as the button places in DrawItems; the two layouts have
    // to stay in step.
    m_nTouchPage = m_bCentred ? 1 : 0;
}

void CConfirmMenu::Update() {
    if (m_bWaiting) {
        // The lobby says when the logout is through; the request's time-out ends the wait as well.
        const bool done = (COnlineState::m_nProcessState == 0 || COnlineState::m_nProcessState == 2) &&
                          COnlineState::m_nState == kLogoutState;
        // GoNext sets the process state to busy (1), so done stays false until the lobby moves it
        // to 0 or 2 with the logout state still set.
        if (done || GetTickCounts() - m_nWaitStart > LOGOUT_TIMEOUT_MS) {
            m_bWaiting = 0;
            if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_MP, 0, 0);
            // The menu has just been changed, so the base update is left out for this frame.
            return;
        }
    }
    CMenu::Update();
}

void CConfirmMenu::UpdateTouchpad() {
    // Touches are dropped while the logout is busy, so a second press cannot start another one or
    // leave the screen.
    if (m_nKind == KIND_LOGOUT && m_bWaiting && COnlineState::m_nProcessState == kProcessBusy) return;
    CMenu::UpdateTouchpad();
}

// Picks the menu first and then enters the menu state, unless the game is already in it; callers
// may come from a running match or from the menus.
void CConfirmMenu::BackToMenus(int menu) {
    if (!m_pFactory) return;
    m_pFactory->ChangeMenu(menu, 0, 0);
    if (m_pGame && m_pGame->GetCurrenGameState() != CGameState::GS_MENU) m_pGame->SetGameState(CGameState::GS_MENU);
}

// Yes to leaving a match has two outcomes. A training drill normally just ends and play goes on
// without a menu change; otherwise the match is left for the hub it was started from.
void CConfirmMenu::LeaveMatch() {
    CGame* game = m_pGame;
    if (!game || !m_pFactory) return;
    const bool inMatch = game->GetCurrenGameState() == CGameState::GS_MATCH;
    // The cast holds only in the match state, so match stays null in every other state and the
    // drill branch is skipped.
    auto* match = inMatch ? static_cast<CGSMatchPlaying*>(game->GetCurrenState()) : nullptr;
    if (match && game->m_nTrainingLesson != 0 && !m_pFactory->m_bQuitTraining) {
        // The drill ends and the match goes on as a normal one.
        match->EndLessons();
        game->m_nMatchType = 0;
        // A paused match has to be woken by hand: sounds stopped, the AI released, the music
        // resumed, and only then the run state set back to running.
        if (match->m_nRunState == CGameState::RS_PAUSED) {
            game->GetSoundManager()->StopAllSound();
            game->GetAIManager()->SetPaused(0, 0);
            game->GetSoundManager()->ResumeBankBGM();
            match->m_nRunState = CGameState::RS_RUNNING;
        }
        return;
    }
    CTournament* store = CTournament::GetTournament();
    int target = F::MENU_NEW_MAIN;
    // CL_NONE also stands for a missing store, so the later test of type against CL_NONE keeps
    // store from being used when it is null.
    const int type =
        store && store->IsInTournament() ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
    // The first match wins: a current tournament is looked at before the training flag, and that
    // before online play. With none of them the target stays the main menu.
    if (type == CL_BECOME_LEGEND) {
        target = F::MENU_BECOME_LEGEND;
    } else if (type == CL_MASTER_LEAGUE) {
        target = F::MENU_MASTER_LEAGUE;
    } else if (type == CL_KV_LEAGUE) {
        // The league's menu is opened with its own purpose; the other targets leave the purpose as
        // it was.
        m_pFactory->m_nPurpose = F::PURPOSE_KVLEAGUE;
        target = F::MENU_KVLEAGUE_MAIN;
    } else if (type != CL_NONE && (store->IsCup() || store->IsLeague())) {
        target = F::MENU_CUP_LEAGUE_MAIN;
    } else if (m_pFactory->m_bQuitToTraining) {
        target = F::MENU_TRAINING;
    } else if (OnlinePlay(this)) {
        target = F::MENU_MP_ONLINE_MAIN;
    }
    if (CSoundManager* sound = game->GetSoundManager()) sound->StopAllSound();
    game->m_bWatchingSavedReplay = 0;
    BackToMenus(target);
}

// Online play clears the finished match but keeps its network mode, since the player returns to
// the online menu. Any other mode is switched off on the way to the main menu.
void CConfirmMenu::LeaveAfterRematch() {
    if (OnlinePlay(this)) {
        COnlineState::ResetMatch();
        BackToMenus(F::MENU_MP_ONLINE_MAIN);
        return;
    }
    CGameNetwork::m_iNetworkMode = 0;
    if (m_pFactory) m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    BackToMenus(F::MENU_NEW_MAIN);
}

void CConfirmMenu::GoNext() {
    // On entry the item is -1, so a press without a choice ends here; the pressed mark is cleared
    // with it.
    if (m_nCurItem != ITEM_YES && m_nCurItem != ITEM_NO) {
        m_nPressed = PRESSED_NONE;
        return;
    }
    if (m_nCurItem == ITEM_NO) {
        GoBack();
        return;
    }
    PlaySfx(784);
    CTournament* store = CTournament::GetTournament();
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    switch (m_nKind) {
        case KIND_RATE_REPLAY:
            f->m_nPurpose = F::PURPOSE_REPLAY_RATED;
            f->ChangeMenu(F::MENU_SET_REPLAY_RANKING, 0, 0);
            break;
        case KIND_LEAVE_MATCH: LeaveMatch(); break;
        case KIND_LEAVE_AFTER_REMATCH: LeaveAfterRematch(); break;
        case KIND_LEAVE_COMPETITION:
        case KIND_LEAVE_CLUB_CAREER:
        case KIND_LEAVE_LEGEND_CAREER:
            // These three kinds exit without saving in this branch; saving has its own questions
            // further down.
            if (CGlobal* global = GetGlobal()) global->m_nMenuValue = 99;
            if (store) store->ExitTournament();
            f->m_nPurpose = F::PURPOSE_NONE;
            f->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
            break;
        case KIND_LOGOUT:
            COnlineState::Logout();
            if (m_pGame) m_pGame->m_bOnlineShown = 0;
            // Set after Logout so that Update starts from the busy state. Were the process state
            // left at 0, the first Update would take the logout as done.
            COnlineState::m_nState = kLogoutState;
            COnlineState::m_nProcessState = kProcessBusy;
            m_bWaiting = 1;
            m_nWaitStart = GetTickCounts();
            break;
        case KIND_LEAVE_KVLEAGUE:
            // Saved before ExitTournament, while the league is still the current tournament.
            if (store) store->AutoSaveTournament();
            f->m_nPurpose = F::PURPOSE_NONE;
            if (store) store->ExitTournament();
            f->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
            break;
        case KIND_DELETE_REPLAY:
            // Cleared so that KindFor does not read a stale delete purpose the next time the
            // replay menu asks its question.
            f->m_nPurpose = F::PURPOSE_NONE;
            if (m_pGame && m_pGame->GetReplaySave()) m_pGame->GetReplaySave()->DeleteReplay(f->m_nReplayToDelete);
            f->ChangeMenu(F::MENU_SELECT_REPLAY, 0, 0);
            break;
        case KIND_SAVE_COMPETITION:
            if (store) store->SaveTournament();
            f->ChangeMenu(F::MENU_CUP_LEAGUE_MAIN, 0, 0);
            break;
        case KIND_CLUB_DAY: f->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0); break;
        case KIND_LEGEND_DAY: f->ChangeMenu(F::MENU_BECOME_LEGEND, 0, 0); break;
        case KIND_SAVE_CLUB_CAREER:
            if (store) store->SaveTournament();
            f->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
            break;
        case KIND_SAVE_LEGEND_CAREER:
            if (store) store->SaveTournament();
            f->ChangeMenu(F::MENU_BECOME_LEGEND, 0, 0);
            break;
        case KIND_QUIT:
            // The shell ends the application once the confirmation sound has played.
            exitGame = true;
            break;
        default: break;
    }
}

void CConfirmMenu::GoBack() {
    PlaySfx(782);
    // The day kinds give -1, so for them only the sound is played and the screen stays.
    const int target = NoTarget(m_nKind);
    if (target >= 0 && m_pFactory) m_pFactory->ChangeMenu(target, 0, 0);
}

// ---- drawing ----

void CConfirmMenu::DrawBG(CGraphics* g) {
    // Leaving a match towards the training menu counts as a normal menu page and gets the usual
    // background.
    const bool overMatch = m_nKind == KIND_LEAVE_MATCH && !(m_pFactory && m_pFactory->m_bQuitToTraining);
    if (!m_bWaiting && overMatch) {
        // Over the frozen match, the pause screen's corners.
        Frame(g, F::SPRITE_PAUSE, 0, 0, 195);
        Frame(g, F::SPRITE_PAUSE, 1, 403, 0);
        Frame(g, F::SPRITE_PAUSE, 2, 310, 157);
    } else {
        CMenu::DrawBG(g);
    }
    const int purpose = m_pFactory ? static_cast<int>(m_pFactory->m_nPurpose) : static_cast<int>(F::PURPOSE_NONE);
    if (!m_bWaiting && (purpose == F::PURPOSE_CLUB_DAY || purpose == F::PURPOSE_LEGEND_DAY))
        Frame(g, F::SPRITE_MENU_BG_01, 23, 0, 0);
}

void CConfirmMenu::DrawTitle(CGraphics* g) {
    if (m_bWaiting) return;
    const int title = TitleText(m_nKind);
    if (title >= 0) CMenu::DrawTitle(g, title);
}

void CConfirmMenu::DrawItems(CGraphics* g) {
    if (m_bWaiting) {
        m_nWaitingTextId = TEXT_LEAVING;
        DrawWaiting(g, true);
        return;
    }
    const int w = ScreenWidth(), h = ScreenHeight();
    Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
    // A finished day is a notice rather than a question: No is not drawn, and the Yes button
    // carries text 303 instead of 238.
    const bool day = m_nKind == KIND_CLUB_DAY || m_nKind == KIND_LEGEND_DAY;
    Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(day ? TEXT_DAY_PLAYED : TEXT_QUESTION), 270, w / 2,
         h / 2 - 40, ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, 0, 0xFFFFFFFFu, TEXT_CONFIRM, 110, 90, ANCHOR_LEFT | ANCHOR_VCENTER);
    // Centred puts No at x 112 and Yes at 302, both at y 160; otherwise they sit at 10 and 402 at
    // y 258. Labels are centred from these corners, so a centred No has its text at 144, 182.
    const int noX = m_bCentred ? 112 : 10, yesX = m_bCentred ? 302 : 402, y = m_bCentred ? 160 : 258;
    ASprite* s = Sprite(F::SPRITE_INTERFACE);
    if (!day) {
        if (s) s->PaintFrame(g, m_nCurItem == ITEM_NO ? 10 : 9, noX, y, 0, 0, 0);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 239, noX + 32, y + 22, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    if (s) {
        // The chosen Yes is animated and moves on with each draw, while the unchosen one is the
        // still frame 11.
        if (m_nCurItem == ITEM_YES)
            s->PaintAndUpdateCurrentAnimation(g, 0, yesX, y, 0, 0, 0);
        else
            s->PaintFrame(g, 11, yesX, y, 0, 0, 0);
    }
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, day ? 303 : 238, yesX + 35, y + 22, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
