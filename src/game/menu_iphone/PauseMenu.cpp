/*
 * Shows the list of a paused match and carries out the chosen line. CurrentSituation reads the
 * match, ListFor picks a row of text numbers for it, and ActionOf turns the chosen number into an
 * action for Run, so the text numbers tie the list to its actions. OnEnter fixes the list, the
 * column split and the touch page together, and drawing and touch rely on their agreeing. Resume
 * serves both the first line and going back.
 */
#include "game/menu_iphone/PauseMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;

// The count says how many texts are valid. A number added to a row also needs a case in ActionOf,
// or choosing it just resumes the match.
struct List {
    int count;
    int texts[CPauseMenu::MAX_ITEMS];
};
const List kSpecial = {5, {167, 125, 171, 1695, 172}};
const List kShootOut = {4, {167, 125, 171, 172}};
const List kPeriodEnd = {3, {167, 125, 172}};
const List kAIType5 = {5, {167, 125, 171, 168, 1059}};
const List kTraining = {4, {167, 125, 168, 1059}};
const List kMPTaker = {6, {167, 125, 169, 83, 1492, 172}};
const List kMP = {5, {167, 125, 169, 83, 172}};
const List kTaker = {7, {167, 125, 169, 83, 1492, 171, 172}};
const List kNormal = {6, {167, 125, 169, 83, 171, 172}};

const int kLeftX = 50, kRightX = 225, kFirstY = 90;

}  // namespace

CPauseMenu::CPauseMenu(CMenuFactory* factory) : CMainMenu(factory) { m_bShowBack = m_bShowNext = 0; }

int CPauseMenu::ListFor(const Situation& s, int texts[MAX_ITEMS]) {
    const List* l = &kNormal;
    const int st = s.matchState;
    // The first test that holds wins, so the order is part of the rule. Outside a session a
    // shoot-out comes before the period-end states and aiType, giving four lines; in a session it
    // is tested after them and gets the three lines of kPeriodEnd.
    if (s.specialMode)
        l = &kSpecial;
    else if (!s.multiplayer && s.shootOut)
        l = &kShootOut;
    else if (st == MATCH_STATE_PERIOD_END || st == MATCH_STATE_PERIOD_OVER || st == MATCH_STATE_HIGHLIGHTS ||
             st == MATCH_STATE_ENTRANCE)
        l = &kPeriodEnd;
    else if (s.aiType == 5)
        l = &kAIType5;
    else if (s.aiType == 7 || s.aiType == 8)
        l = &kTraining;
    else if (s.multiplayer && s.shootOut)
        l = &kPeriodEnd;
    else if (s.multiplayer)
        l = s.userTaker ? &kMPTaker : &kMP;
    else
        l = s.userTaker ? &kTaker : &kNormal;
    // The rest is filled with 0, so the caller's array keeps no texts of an earlier, longer list.
    for (int i = 0; i < MAX_ITEMS; ++i) texts[i] = i < l->count ? l->texts[i] : 0;
    return l->count;
}

int CPauseMenu::ActionOf(int text) {
    switch (text) {
        case 167: return ACTION_RESUME;
        case 125: return ACTION_OPTIONS;
        case 169: return ACTION_LINEUP;
        case 83: return ACTION_STRATEGY;
        case 171: return ACTION_REPLAY;
        case 1492: return ACTION_TAKER;
        case 172:
        case 1059: return ACTION_LEAVE;
        case 168: return ACTION_LEAVE_TO_TRAINING;
        case 1695: return ACTION_ASK;
        default: return ACTION_RESUME;
    }
}

// Seven items split four and three, five or six put three on the left, and an even list two. Item
// 4 of 6 is second on the right: x 225, y 90 + 43 = 133.
void CPauseMenu::ItemPos(int i, int n, bool evenList, int& x, int& y) {
    const int left = evenList ? 2 : n > 6 ? 4 : 3;
    x = i < left ? kLeftX : kRightX;
    y = kFirstY + ROW_STEP * (i < left ? i : i - left);
}

// Tests the same conditions in the same order as ItemPos. Changing one without the other would
// part the touch regions from the buttons drawn.
int CPauseMenu::TouchPageFor() const { return m_bEvenList ? 2 : m_nItemCount > 6 ? 1 : 0; }

CPauseMenu::Situation CPauseMenu::CurrentSituation() const {
    // Whatever cannot be read, for want of a game or a manager, keeps these zero values.
    Situation s = {false, m_pMPManager != nullptr, false, 0, 0, false};
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (device) {
        // The device is read before the teams because userTaker below needs aiType.
        s.specialMode = device->m_NewMatchInfo.bTutorial != 0;
        s.aiType = device->m_NewMatchInfo.nAIType;
    }
    if (tm) {
        const _TeamShareStatus& ss = tm->m_ShareStatus;
        s.matchState = ss.nMatchState;
        s.shootOut = (m_pGame && m_pGame->m_bShootOutOnly) || ss.nPeriod == 5;
        // A set piece laid out for a taker of a side the user steers; in a session, of the side this
        // device leads (both sides are steered by someone there).
        const CPlayer* taker = ss.pSetPieceTaker;
        const CTeam* side = taker ? taker->m_pMyTeam : nullptr;
        const bool ownSide = side && (s.multiplayer ? side->m_nTeamIndex == GetTeamIDInCurrentState() && IsTeamLeader()
                                                    : side->HasHumanInput());
        // The range test relies on the set-piece states standing next to each other, from corner
        // to penalty, in the enumeration.
        s.userTaker = s.aiType == 0 && ss.nPlacementState == PLACEMENT_READY && ss.nMatchState >= MATCH_STATE_CORNER &&
                      ss.nMatchState <= MATCH_STATE_PENALTY && ownSide;
    }
    return s;
}

bool CPauseMenu::IsTeamLeader() const { return IsSessionTeamLeader(); }

void CPauseMenu::OnEnter() {
    m_nCurItem = -1;
    m_nFirstRow = 0;
    m_nFrames = 0;
    const Situation s = CurrentSituation();
    m_bTakerAvailable = s.userTaker ? 1 : 0;
    m_bShootOut = s.shootOut ? 1 : 0;
    m_nItemCount = ListFor(s, m_nTexts);
    for (int i = 0; i < MAX_ITEMS; ++i) m_nItemTextIds[i] = m_nTexts[i];
    // The even lists of the penalty game and of the drills stand two on the left.
    m_bEvenList = (m_nItemCount == 4) ? 1 : 0;
    // Comes last because it reads both the item count and the even flag. Only a list of four is
    // "even" here; one of six still has three on the left.
    m_nTouchPage = TouchPageFor();
    StartSessionCountDown(217, 255);
    // Run raises these before the confirmation opens; entering the pause again drops a request
    // that was not carried through.
    if (m_pFactory) m_pFactory->m_bQuitTraining = m_pFactory->m_bQuitToTraining = 0;
}

void CPauseMenu::Update() {
    ++m_nFrames;
    CMenu::Update();
}

void CPauseMenu::UpdateTouchpad() {
    // The layouts hold places for the longest lists: a place without an item here is not there.
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (tp && tp->IsUp()) {
        // With five items, places 5 and 6 are empty: a release at x 234 to 405, y 187 to 224 falls
        // on place 5 and ends here, without reaching the common touch handling.
        for (int i = m_nItemCount; i < MAX_ITEMS; ++i) {
            int x = 0, y = 0;
            ItemPos(i, m_nItemCount, m_bEvenList != 0, x, y);
            x += BUTTON_DX;
            y += BUTTON_DY;
            if (tp->m_nX >= x && tp->m_nX < x + BUTTON_W && tp->m_nY >= y && tp->m_nY < y + BUTTON_H) {
                m_nTouchMask = 0;
                return;
            }
        }
    }
    CMenu::UpdateTouchpad();
}

void CPauseMenu::UpdateMenuCursor() {
    if (m_nCurItem < 0) return;
    if (m_nCurItem < m_nFirstRow) m_nFirstRow = m_nCurItem;
    // Scrolls just far enough to make the cursor the last visible row: cursor 8 with first row 0
    // moves the window to row 1.
    if (m_nCurItem >= m_nFirstRow + 8) m_nFirstRow = m_nCurItem - 7;
}

void CPauseMenu::OnItemMoveUp() {
    if (m_pMPManager || m_nCurItem < 0 || m_nItemCount <= 0) return;
    // Adding the count first keeps the sum from going negative: from item 0 of 6 it gives 5.
    m_nCurItem = (m_nCurItem + m_nItemCount - 1) % m_nItemCount;
    UpdateMenuCursor();
}

// From no cursor it goes to the first item. Past the last it goes back to none, except in the
// penalty-only game, where it wraps to the first.
void CPauseMenu::OnItemMoveDown() {
    if (m_nItemCount <= 0) return;
    if (m_nCurItem < 0)
        m_nCurItem = 0;
    else if (m_nCurItem >= m_nItemCount - 1)
        m_nCurItem = m_pGame && m_pGame->m_bShootOutOnly ? 0 : -1;
    else
        m_nCurItem++;
    UpdateMenuCursor();
}

void CPauseMenu::GoNext() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (ai && ai->IsReplaying()) return;
    if (m_nCurItem < 0 || m_nCurItem >= m_nItemCount) return;
    const int action = ActionOf(m_nTexts[m_nCurItem]);
    // Read before Run, since the action may set the match going again.
    const int state = CurrentSituation().matchState;
    Run(action);
    // During the entrance a set flag is used up in place of the sound, so it silences one press
    // only.
    if (state == MATCH_STATE_ENTRANCE && checkUnavailable)
        checkUnavailable = 0;
    else
        PlaySfx(784);
}

void CPauseMenu::Run(int action) {
    if (!m_pFactory) return;
    // Every action but resume and replay opens a menu, which finds the purpose already set.
    if (action != ACTION_RESUME && action != ACTION_REPLAY) m_pFactory->m_nPurpose = F::PURPOSE_IN_MATCH;
    switch (action) {
        case ACTION_RESUME: Resume(); return;
        case ACTION_OPTIONS: m_pFactory->ChangeMenu(F::MENU_OPTIONS, 0, 0); return;
        case ACTION_LINEUP: m_pFactory->ChangeMenu(F::MENU_FORMATION, 0, 0); return;
        case ACTION_STRATEGY: m_pFactory->ChangeMenu(F::MENU_STRATEGY, 0, 0); return;
        case ACTION_REPLAY: Replay(); return;
        // Leaving breaks out to the confirmation below, with the flag telling which way out was
        // chosen. ACTION_ASK goes there too but raises neither flag.
        case ACTION_LEAVE: m_pFactory->m_bQuitTraining = 1; break;
        case ACTION_LEAVE_TO_TRAINING: m_pFactory->m_bQuitToTraining = 1; break;
        case ACTION_TAKER: m_pFactory->ChangeMenu(F::MENU_SELECT_KICK_PLAYER, 0, 0); return;
        default: break;
    }
    m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
}

void CPauseMenu::GoBack() { Resume(); }

void CPauseMenu::Resume() {
    CGame* game = m_pGame;
    // The cast below is valid only in the match state, so anything else ends here.
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH || !game->GetCurrenState()) return;
    auto* state = static_cast<CGSMatchPlaying*>(game->GetCurrenState());
    CAIManager* ai = game->GetAIManager();
    if (ai && ai->IsReplaying() && state->m_nRunState == CGameState::RS_PAUSED) {
        // Back from a replay the list shows again.
        state->StartReplay();
        // Rebuilds the list and clears the cursor. The return after it skips the steps below that
        // set the match running.
        OnEnter();
        return;
    }
    state->EndPauseOfPeers();
    if (CSoundManager* sound = game->GetSoundManager()) {
        sound->StopBGM();
        sound->ResumeBankBGM();
    }
    if (ai) ai->SetPaused(0, 0);
    state->m_nRunState = CGameState::RS_RUNNING;
    if (m_pFactory) m_pFactory->m_bRedraw = 1;
}

void CPauseMenu::Replay() {
    CGame* game = m_pGame;
    Resume();
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH) return;
    auto* match = static_cast<CGSMatchPlaying*>(game->GetCurrenState());
    // The test keeps a replay that is already on from being started a second time.
    if (match && !match->IsReplaying()) match->StartReplay();
}

void CPauseMenu::LeaveMatch() { Run(ACTION_LEAVE); }

void CPauseMenu::DrawBG(CGraphics* g) {
    Frame(g, F::SPRITE_PAUSE, 0, 0, 195);
    Frame(g, F::SPRITE_PAUSE, 1, 403, 0);
    // Only the third picture fades: frame 4 gives 127, frame 8 and later 255. The colour is put
    // back afterwards so that later drawing is not tinted.
    const int alpha = m_nFrames >= FADE_FRAMES ? 255 : 255 * m_nFrames / FADE_FRAMES;
    const unsigned keep = g->m_nColor;
    g->m_nColor = static_cast<unsigned>(alpha) << 24 | 0xFFFFFFu;
    Frame(g, F::SPRITE_PAUSE, 2, 310, 157);
    g->m_nColor = keep;
}

void CPauseMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < m_nItemCount; ++i) {
        int x = 0, y = 0;
        ItemPos(i, m_nItemCount, m_bEvenList != 0, x, y);
        const bool lit = i == m_nCurItem || (m_nTouchMask & (1u << i)) != 0;
        Frame(g, F::SPRITE_PAUSE, lit ? 4 : 3, x, y);
        // The text is centred on the button's picture: 9 + 172 / 2 = 95 and 11 + 38 / 2 = 30.
        Text(g, 1, CFont::COLOR_KEEP, lit ? 0xFFFFE080u : 0xFFFFFFFFu, m_nTexts[i], x + 95, y + 30,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}
