/*
 * Runs the last menu before kick-off and fills both squads of the match set-up on the way in.
 * OnEnter takes the line-up order from the factory, loads both teams and their bans, and hands the
 * resulting order back. A press only sets m_bAutoNext; the next Update turns it into DoGoNext,
 * which starts the match, opens an editor or raises the warning about a banned starter. In a
 * session Update asks UpdateDataFromMPManager first, and there the match begins through the
 * loading phase instead of DoGoNext.
 */
#include "game/menu_iphone/prepare/StartMatchMenu.h"
#include <utility>
#include <vector>
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MPM3State_SubMain.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/prepare/PrepareSession.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/MathKV.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
const int kTitle = 1515;
const int kCareerItemTexts[CStartMatchMenu::ITEMS] = {193, 1398, 1518};
// The tilted stack: each button's turn (degrees) and its place on the screen.
const int kTurn[CStartMatchMenu::ITEMS] = {358, 354, 351};
// Upper left corners, 70 pixels apart downwards; with buttons 42 high that leaves 28 between two
// of them before they are turned.
const int kButtonX[CStartMatchMenu::ITEMS] = {135, 130, 120};
const int kButtonY[CStartMatchMenu::ITEMS] = {65, 135, 205};
const int kButtonW = 180, kButtonH = 42;
// The warning's box and its two buttons (touch page 1).
const int kBoxX = 100, kBoxY = 70, kBackX = 112, kOkX = 302, kAnswerY = 160;

// Null outside a competition. Callers then take the user's side as home, and OnEnter clears the
// bans instead of reading them.
IMatchRuler* Ruler() {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament() ? CTournament::GetCurTournament() : nullptr;
}

bool InCareer() {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament() && store->GetCurTourType() == CL_BECOME_LEGEND;
}

}  // namespace

CStartMatchMenu::CStartMatchMenu(CMenuFactory* factory) : CMainMenu(factory) {
    m_nItemCount = ITEMS;
    // The way back to the kits is a button of its own.
    m_bShowBack = 1;
}

// Runs on each return from the line-up or the strategy too, so what must outlast such a trip is
// kept in the factory's order and in m_bFirstEntry. The order of the steps matters: squads, then
// bans, then the career's replacement, then the check for a banned starter.
void CStartMatchMenu::OnEnter() {
    m_bAutoNext = 0;
    m_bWarningShown = 0;
    m_nTouchPage = 0;
    // Shown nowhere: drawn apart from the match's numbers.
    m_nRandom = MathKV::ScreenRandom(0, 5);
    // The kit menu reads this purpose to tell a penalty game from a match. Once it is cleared, a
    // user who goes back to the kits is led on to this menu again.
    m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    IMatchRuler* ruler = Ruler();
    // A session's device edits the line-up of its own side.
    const bool session = PrepareSession::Manager(m_pGame) != nullptr;
    // In a session the device's own side counts; otherwise side 1 when the competition has the
    // user playing away, and side 0 in all other cases.
    const int mine = session ? GetTeamIDInCurrentState() : ruler && !ruler->IsHomeTeam() ? 1 : 0;
    const int other = 1 - mine;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (tm) {
        // Only a fresh entry resets the mentality, so a return from one of the editors does not
        // undo what was set there.
        if (m_bFreshEntry)
            for (CTeam& team : tm->m_Team) team.SetTeamMentality(2);
        tm->m_ShareStatus.nPeriod = 0;
    }
    const bool career = InCareer();
    for (int i = 0; i < ITEMS; ++i) {
        // DrawItems reads m_nItemTexts; the inherited m_nItemTextIds is kept equal to it.
        m_nItemTexts[i] = career ? kCareerItemTexts[i] : (i == 0 ? 193 : i == 1 ? 169 : 83);
        m_nItemTextIds[i] = m_nItemTexts[i];
    }
    if (device && tm) {
        _NewMatchInfo& m = device->m_NewMatchInfo;
        // An entry of the factory's order outside 0 to SQUAD_ORDER - 1 falls back to its own
        // index, so nMember is never filled from a bad one. The other side starts in plain order.
        for (int i = 0; i < F::SQUAD_ORDER; ++i) {
            const int order =
                m_pFactory->m_nOrder[i] >= 0 && m_pFactory->m_nOrder[i] < F::SQUAD_ORDER ? m_pFactory->m_nOrder[i] : i;
            m.Squad[mine][i].nMember = static_cast<uint8_t>(order);
            tm->m_Team[mine].m_Squad[i] = {0, static_cast<uint8_t>(i), static_cast<uint8_t>(order)};
            tm->m_Team[other].m_Squad[i] = {0, static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
        }
        for (int side = 0; side < 2; ++side) tm->m_Team[side].LoadTeamAndPlayerStatisticInfo(m.nTeamID[side]);
        if (ruler) {
            // The bans come as one flat list, home squad first: player 4 of the away side is at
            // SQUAD_SIZE + 4. A list that is too short leaves the remaining players free to play.
            const std::vector<uint8_t> bans = ruler->GetBanInfos();
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
                    const size_t k = static_cast<size_t>(side * CTeam::SQUAD_SIZE + i);
                    tm->m_Team[side].m_bBanned[i] = k < bans.size() ? bans[k] : 0;
                }
            for (int i = 0; i < F::SQUAD_ORDER; ++i) m.Squad[other][i].nMember = static_cast<uint8_t>(i);
        } else {
            // Without a competition nobody is banned; flags left from an earlier competition match
            // would otherwise still count.
            for (CTeam& team : tm->m_Team)
                for (uint8_t& b : team.m_bBanned) b = 0;
            tm->m_Team[other].SetStartingLineUp();
        }
        // Needs the ban flags filled above. It puts both squads back in plain order before
        // swapping, so running it again on a return from the editor would throw away the user's
        // line-up; hence only the first entry before a match.
        if (career && m_bFirstEntry) BaLManualSubBan();
        m_bFirstEntry = 0;
        // Hands the order back with the career's swaps in it, since the next OnEnter builds the
        // squad from the factory's order again.
        for (int i = 0; i < F::SQUAD_ORDER; ++i) m_pFactory->m_nOrder[i] = m.Squad[mine][i].nMember;
    }
    // No button is chosen on entry; DrawItems lets the kick-off button blink while this is
    // negative.
    m_nCurItem = -1;
    m_bBannedStarter = 0;
    // Looks at the order as it now stands, so a user who has replaced the banned player in the
    // editor is not warned again.
    if (ruler && tm && device) {
        const _NewMatchInfo& m = device->m_NewMatchInfo;
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const int member = m.Squad[mine][i].nMember;
            if (member < CTeam::SQUAD_SIZE && tm->m_Team[mine].m_bBanned[member]) m_bBannedStarter = 1;
        }
    }
    StartSessionCountDown(217, 255);
    m_nMPFrames = 0;
    m_bMPStarted = 0;
    auto* talk = PrepareSession::Phase<CMPM3State_SubMain>(m_pGame);
    // A session's device that does not lead its team starts disabled: it cannot choose anything,
    // and UpdateDataFromMPManager reports it ready on each update.
    m_bDisabled = session && !(talk && talk->IsTeamLeader()) ? 1 : 0;
    if (m_pGame) m_pGame->m_nStrategyMark = 0;
}

// Goes through the squad order, not the squad itself: a banned player on the bench does not count.
// A missing manager or a side other than 0 and 1 gives false.
bool CStartMatchMenu::IsPlayerReded(int side) const {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (!tm || !device || side < 0 || side > 1) return false;
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        const int member = device->m_NewMatchInfo.Squad[side][i].nMember;
        if (member < CTeam::SQUAD_SIZE && (tm->m_Team[side].m_bBanned[member] || tm->m_Team[side].m_bSentOff[member]))
            return true;
    }
    return false;
}

// Takes banned starters out of the first eleven of the hero's side in a career match, and notes in
// the career whether the hero himself is banned. Works on the set-up's squad only; OnEnter copies
// the result to the factory.
void CStartMatchMenu::BaLManualSubBan() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!tm || !device) return;
    _NewMatchInfo& m = device->m_NewMatchInfo;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < F::SQUAD_ORDER; ++i) m.Squad[side][i].nMember = static_cast<uint8_t>(i);
    int side = 0, hero = 0;
    if (career) {
        const int club = career->GetMyTeamId(), national = career->GetMyNationalTeamId();
        // The club is tried before the national team, because the hero has a separate squad slot
        // in each.
        if (m.nTeamID[0] == club || m.nTeamID[1] == club) {
            side = m.nTeamID[0] == club ? 0 : 1;
            hero = career->GetHero().m_nClubSlot;
        } else if (m.nTeamID[0] == national || m.nTeamID[1] == national) {
            side = m.nTeamID[0] == national ? 0 : 1;
            hero = career->GetHero().m_nNationalSlot;
        }
        career->m_bManualSubBanned = false;
    }
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
        if (!tm->m_Team[side].m_bBanned[i]) continue;
        // Tested before the starters are singled out, so a hero banned while on the bench is noted
        // as well.
        if (i == hero && career) career->m_bManualSubBanned = true;
        if (i >= CTeam::PLAYER_COUNT) continue;
        // A banned starter changes places with a substitute, never with the hero.
        const int j = hero == i + CTeam::PLAYER_COUNT ? i + 10 : i + CTeam::PLAYER_COUNT;
        // With eleven starters, a banned player 3 changes with 14, or with 13 when the hero holds
        // slot 14. A partner beyond the squad order means no swap, and the player stays where he
        // is.
        if (j >= F::SQUAD_ORDER) continue;
        std::swap(m.Squad[side][i].nMember, m.Squad[side][j].nMember);
    }
}

// Called on each update while this menu is current. Once the match has started it keeps answering
// true, so EnterMPMatch is not called a second time.
bool CStartMatchMenu::UpdateDataFromMPManager() {
    if (!PrepareSession::Manager(m_pGame) || m_bMPStarted) return m_bMPStarted;
    ++m_nMPFrames;
    if (PrepareSession::Phase<CMPM3State_Loading>(m_pGame)) {
        CAIManager* ai = m_pGame->GetAIManager();
        if (ai && ai->GetDevice()) ai->GetDevice()->m_NewMatchInfo.nAIType = 0;
        m_bFirstEntry = 1;
        m_bMPStarted = 1;
        m_pGame->EnterMPMatch();
        return true;
    }
    auto* talk = PrepareSession::Phase<CMPM3State_SubMain>(m_pGame);
    if (!talk) return false;
    // Sent on each update, so a line-up just changed in the editor reaches the team talk without a
    // step of its own.
    if (talk->IsTeamLeader() || talk->ParentControlBothSide()) talk->RefreshFromLineUp();
    // Set either on entry, for a device that does not lead, or by the leader's kick-off in
    // DoGoNext.
    if (m_bDisabled) talk->SetReady();
    return false;
}

void CStartMatchMenu::Update() {
    ++m_nFrame;
    // A true answer means the match has been entered, so neither a waiting press nor the base's
    // update may run after it.
    if (m_pFactory->GetCurrentMenu() == this && UpdateDataFromMPManager()) return;
    if (m_bAutoNext) {
        // Cleared before the call, so one press gives one step.
        m_bAutoNext = 0;
        DoGoNext();
        return;
    }
    CMenu::Update();
}

void CStartMatchMenu::OnItemMoveUp() {
    // Brings the cursor from -1, its value on entry, onto a button before the base moves it.
    if (m_nCurItem < 0) m_nCurItem = 0;
    CMainMenu::OnItemMoveUp();
}

void CStartMatchMenu::OnItemMoveDown() {
    CMainMenu::OnItemMoveDown();
    // The warning has two answers, 0 and 1, while the base moves over three buttons.
    if (m_bWarningShown && m_nCurItem > 1) m_nCurItem = 1;
}

// The stack has no choices to the side; only the warning's back answer is on the right.
void CStartMatchMenu::OnItemMoveLeft() {}

void CStartMatchMenu::OnItemMoveRight() {
    if (m_bWarningShown && m_nCurItem == 1) {
        GoBack();
        return;
    }
    m_bAutoNext = 1;
}

void CStartMatchMenu::OnItemPressed() { m_bAutoNext = 1; }

void CStartMatchMenu::GoNext() { m_bAutoNext = 1; }

void CStartMatchMenu::UpdateCountDownReach() {
    // With the cursor on no button (or another one) the base's next step would do nothing, and the
    // other device would wait for ever.
    if (!m_pGame || m_pGame->GetCurrenGameState() != CGameState::GS_MATCH) m_nCurItem = ITEM_KICK_OFF;
    CMenu::UpdateCountDownReach();
}

// With the warning up this changes to the same menu again; OnEnter then takes the warning down and
// clears the cursor.
void CStartMatchMenu::GoBack() {
    if (m_bWarningShown) {
        m_pFactory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
        return;
    }
    // A session never goes back.
    if (!PrepareSession::Manager(m_pGame)) m_pFactory->ChangeMenu(F::MENU_STRIP_SELECTION, 0, 0);
}

void CStartMatchMenu::DoGoNext() {
    if (PrepareSession::Manager(m_pGame)) {
        // Kick-off waits for the other side: the team talk goes on once both are ready.
        auto* talk = PrepareSession::Phase<CMPM3State_SubMain>(m_pGame);
        // The frame count starts at 0 on each entry, so the leader's presses do nothing for the
        // first 20 updates in a session.
        if (!talk || m_nMPFrames < MP_WAIT_FRAMES || m_bDisabled || !talk->IsTeamLeader()) return;
        // Only the flag is set here; the next UpdateDataFromMPManager reports this side ready. The
        // line-up and the strategy fall through to the switch below.
        if (m_nCurItem == ITEM_KICK_OFF) {
            m_bDisabled = 1;
            return;
        }
    }
    if (m_bWarningShown) {
        m_bWarningShown = 0;
        m_nTouchPage = 0;
        m_pFactory->ChangeMenu(F::MENU_FORMATION, 0, 0);
        return;
    }
    switch (m_nCurItem) {
        case ITEM_KICK_OFF: {
            if (m_bBannedStarter) {
                m_bWarningShown = 1;
                m_nTouchPage = 1;
                m_nCurItem = 0;
                return;
            }
            CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
            IMatchRuler* ruler = Ruler();
            // A session has returned above, so the side comes from the competition alone.
            const int mine = ruler && !ruler->IsHomeTeam() ? 1 : 0;
            const bool computer = m_pGame && m_pGame->m_bComputerMatch;
            // The user's input takes the user's side; a computer match is only watched.
            if (ai && ai->m_pInputManager) ai->m_pInputManager->GetInput(0)->m_nTeam = computer ? -1 : mine;
            if (ai && ai->GetDevice()) ai->GetDevice()->SetWatchMatch(computer);
            m_pGame->m_nTrainingLesson = 0;
            m_pGame->m_bWatchingSavedReplay = 0;
            // The next entry comes after this match.
            m_bFirstEntry = 1;
            m_pGame->SetGameState(CGameState::GS_MATCH);
            return;
        }
        case ITEM_LINEUP: m_pFactory->ChangeMenu(F::MENU_FORMATION, 0, 0); return;
        case ITEM_STRATEGY: m_pFactory->ChangeMenu(F::MENU_STRATEGY, 0, 0); return;
        default: return;
    }
}

void CStartMatchMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, kTitle); }

void CStartMatchMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < ITEMS; ++i) {
        // A button is lit by the cursor or by its bit in the touch mask. The blink changes every
        // 30 frames: dark for frames 0 to 29, lit for 30 to 59.
        const bool lit = i == m_nCurItem || (m_nTouchMask & (1u << i)) != 0;
        // Without a cursor the kick-off button blinks.
        const bool blink = m_nCurItem < 0 && i == ITEM_KICK_OFF && (m_nFrame / 30) % 2 == 1;
        const int x = kButtonX[i], y = kButtonY[i];
        // Turned about the button's centre, so picture and text tilt together: the first button
        // about (225, 86) by 358 degrees, which is 2 degrees the other way.
        g->BeginTransform(1, 1, static_cast<float>(kTurn[i]), x + kButtonW / 2, y + kButtonH / 2);
        // Lit pictures lie four after the plain ones: 1 to 3 plain, 5 to 7 lit.
        Frame(g, F::SPRITE_INTERFACE, (lit || blink ? 5 : 1) + i, x, y);
        Text(g, 2, CFont::COLOR_KEEP, lit || blink ? 0xFF3A1000u : 0xFF5C1F01u, m_nItemTexts[i], x + kButtonW / 2,
             y + kButtonH / 2, ANCHOR_HCENTER | ANCHOR_VCENTER);
        g->EndScale();
    }
    if (m_bDisabled && PrepareSession::Manager(m_pGame)) {
        m_nWaitingTextId = TEXT_WAITING;
        DrawWaiting(g, true);
    }
    if (!m_bWarningShown) return;
    Frame(g, F::SPRITE_INTERFACE, 40, kBoxX, kBoxY);
    Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(TEXT_BANNED), 250, 240, 115,
         ANCHOR_HCENTER | ANCHOR_VCENTER);
    Frame(g, F::SPRITE_INTERFACE, m_nCurItem == 1 ? 10 : 9, kBackX, kAnswerY);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, BACK_TEXT, kBackX + 32, kAnswerY + 22, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Frame(g, F::SPRITE_INTERFACE, m_nCurItem == 0 ? 12 : 11, kOkX, kAnswerY);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 303, kOkX + 35, kAnswerY + 22, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
