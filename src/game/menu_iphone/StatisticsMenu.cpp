/*
 * Shows the break screen of a match, at half time and at full time, and decides where play goes
 * from it. OnEnter fixes what is shown: the running match's counters, or a league's stored figures
 * unpacked onto the same two teams, so the drawing code reads both alike. The first GoNext at full
 * time may only turn from the figures to the ratings; a later one hands the match over and changes
 * the menu, while at half time it resumes play. In a session GoNext can return with nothing done,
 * and Update calls it again once both devices have confirmed. The factory's purpose steers nearly
 * every method and is cleared in OnExit unless the screen came from the league's menu.
 */
#include "game/menu_iphone/StatisticsMenu.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Online/PlayerProfile.h"
#include "Online/ProfileManager.h"
#include "Wireless/MPM3State_Scene.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/MatchFrame.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/trophies/TrophyDisplayMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;

// Indexed by the ROW_ values, so both must keep the same order. The two -1 entries fall on
// ROW_YELLOW and ROW_RED, which DrawItems marks with a coloured square instead of a text.
const int kRowText[CStatisticsMenu::ROW_COUNT] = {187, 188, 189, 190, 191, -1, -1, 192};
// The figures: labels in the centre, the home values left of them and the away values right.
const int kFirstRowY = 104, kRowStep = 22, kHomeX = 120, kAwayX = 360;
// The ratings: a column per side, seven rows.
const int kColumnX[2] = {22, 250}, kColumnW = 208, kRatingRowY = 76, kRatingRowH = 24, kNameW = 123;

// Only the period's end holds a break: once the host has gone on (a kick-off, or play itself when
// this device's break came late), waiting would leave this device out of the match for good.
bool SessionLetsGoOn(const CMultiPlayerManager3* mp) {
    // Without a session nobody has to be waited for.
    if (!mp) return true;
    const int phase = mp->GetCurrentState();
    if (phase == MPM3_STATE_HALF_END) return false;
    const CMPM3State_Result* result = mp->GetStateAs<CMPM3State_Result>();
    // In the result phase the host's result must have arrived; any later or other phase lets this
    // device go on at once.
    return phase != MPM3_STATE_RESULT || (result && result->HasResult());
}

// Null outside a running competition, even when a tournament object exists, so callers use it as
// the test for "is this a competition match".
CTournament* Store() {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament() ? store : nullptr;
}

int TourType() {
    CTournament* store = Store();
    return store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
}

// The side of the user's team for the achievements: home outside competitions, the ruler's in them.
int OwnSide() {
    // A competition without a current ruler falls through to the side used outside competitions.
    if (Store())
        if (IMatchRuler* ruler = CTournament::GetCurTournament()) return ruler->IsHomeTeam() ? 0 : 1;
    return CMenu::GetTeamIDInCurrentState();
}

// Writes four bytes, lowest first, whatever the device's byte order: 0x01020304 becomes 04 03 02
// 01. Going through unsigned keeps the shifts well defined for negative values, so -1 becomes four
// FF bytes.
void PutInt(uint8_t* at, int v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b) at[b] = static_cast<uint8_t>(u >> (8 * b));
}

// Fills the whole field with zeros first, so a short name leaves no old bytes behind it and a cut
// one still ends in a zero. A null name gives an empty field.
void PutName(uint8_t* at, const char* name) {
    std::memset(at, 0, CStatisticsMenu::HISTORY_NAME_SIZE);
    if (!name) return;
    const size_t n = std::min(std::strlen(name), static_cast<size_t>(CStatisticsMenu::HISTORY_NAME_SIZE - 1));
    std::memcpy(at, name, n);
}

}  // namespace

// The whole part must use the same rounding as the tenths, or 695 would come out as 6 and 10
// tenths. With the 5 added, 695 gives whole 7 and tenths (695 - 700 + 5) / 10 = 0, shown as 7.0,
// while 694 gives 6 and 9.
void splitPlayerScore(int score, int& whole, int& tenths) {
    whole = (score + 5) / 100;
    tenths = (score - 100 * whole + 5) / 10;
}

// The own score stands on the host, before the result has come, without a session, and for a side
// or member outside the record, so the byte read below stays within the ratings block.
int CStatisticsMenu::SessionRating(const CMPM3State_Result* result, int side, int member, int ownScore) {
    if (!result || result->IsParent() || !result->HasResult() || side < 0 || side > 1 || member < 0 ||
        member >= CMPM3State_Result::RATINGS)
        return ownScore;
    // One byte per member from offset 62, the home block first and the away block right after it.
    // The tenths become hundredths to match ownScore: a byte of 66 gives 660, which
    // splitPlayerScore shows as 6.6.
    return result->GetRecord()[62 + CMPM3State_Result::RATINGS * side + member] * 10;
}

CStatisticsMenu::CStatisticsMenu(CMenuFactory* factory) : CMenu(factory) {
    // The two items are the two rating columns; m_nCurItem 0 or 1 tells which one the up and down
    // moves scroll.
    m_nItemCount = 2;
    m_bShowBack = m_bShowNext = 0;
}

// Null when there is no game or no AI manager; callers test it before touching the teams.
CTeamManager* CStatisticsMenu::Teams() const {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    return ai ? ai->GetTeamManager() : nullptr;
}

int CStatisticsMenu::PossessionShare(const CTeamManager& tm, int side) {
    // The away share is what the home share leaves, so the two add up to 100 whatever the rounding; before
    // any possession is counted both sides show half.
    const int home = std::min(100, std::max(0, CMyAchievement::PossessionPercent(tm.m_Team[0].m_nPossessionTotal,
                                                                                 tm.m_Team[1].m_nPossessionTotal)));
    // With a home share of 33 the away side gets 67.
    return side == 0 ? home : 100 - home;
}

namespace {

// Clamps to the 16 bits a stored figure has: -3 becomes 0 and 70000 becomes 65535 instead of
// wrapping to 4464.
uint16_t Figure(int value) { return static_cast<uint16_t>(std::min(0xFFFF, std::max(0, value))); }

}  // namespace

// UnpackFigures reads the same slots back, so a change to the order here must be made there too.
// Possession keeps 32 bits, with a negative total stored as 0.
_TeamStatistics CStatisticsMenu::PackFigures(const CTeam& t) {
    _TeamStatistics f;
    f.m_nFigures1[0] = Figure(t.m_nShots);
    f.m_nFigures1[1] = Figure(t.m_nDangerousShots);
    f.m_nFigures2[0] = Figure(t.m_nCorners);
    f.m_nFigures2[1] = Figure(t.m_nFouls);
    f.m_nFigures2[2] = Figure(t.m_nOffsideCount);
    f.m_nFigures3[0] = Figure(t.m_nFreeKicks);
    f.m_nFigures3[1] = Figure(t.m_nPenalties);
    f.m_nYellowCards = Figure(t.m_nYellowCards);
    f.m_nRedCards = Figure(t.m_nRedCards);
    f.m_nPossessionTime = static_cast<uint32_t>(std::max(0, t.m_nPossessionTotal));
    return f;
}

// Overwrites the side's live counters, which is what lets GetRow and PossessionShare show a stored
// match without knowing it. Goals and the team number are not among the figures and stay as the
// side has them.
void CStatisticsMenu::UnpackFigures(const _TeamStatistics& f, CTeam& t) {
    // The counters are 16-bit on the side; a stored figure is one the side once held.
    auto small = [](uint16_t v) { return static_cast<int16_t>(std::min<int>(v, 0x7FFF)); };
    // Shots, dangerous shots and offsides are taken over uncapped; the figures sent through small
    // stop at 32767, so a stored 40000 cannot turn negative.
    t.m_nShots = f.m_nFigures1[0];
    t.m_nDangerousShots = f.m_nFigures1[1];
    t.m_nCorners = small(f.m_nFigures2[0]);
    t.m_nFouls = small(f.m_nFigures2[1]);
    t.m_nOffsideCount = f.m_nFigures2[2];
    t.m_nFreeKicks = small(f.m_nFigures3[0]);
    t.m_nPenalties = small(f.m_nFigures3[1]);
    t.m_nYellowCards = small(f.m_nYellowCards);
    t.m_nRedCards = small(f.m_nRedCards);
    // Capped before the cast, since a larger unsigned value would not fit an int.
    t.m_nPossessionTotal = static_cast<int>(std::min<uint32_t>(f.m_nPossessionTime, 0x7FFFFFFF));
}

CStatisticsMenu::Row CStatisticsMenu::GetRow(const CTeamManager& tm, int row) {
    // The values start as empty strings, so a row outside the table returns label -1 and two empty
    // texts and never reads past kRowText.
    Row r = {row >= 0 && row < ROW_COUNT ? kRowText[row] : -1, {}};
    for (int side = 0; side < 2; ++side) {
        const CTeam& t = tm.m_Team[side];
        char* v = r.value[side];
        const size_t n = sizeof r.value[0];
        switch (row) {
            case ROW_SHOTS: std::snprintf(v, n, "%d (%d)", t.m_nShots, t.m_nDangerousShots); break;
            case ROW_CORNERS: std::snprintf(v, n, "%d", t.m_nCorners); break;
            case ROW_FOULS: std::snprintf(v, n, "%d", t.m_nFouls); break;
            case ROW_OFFSIDES: std::snprintf(v, n, "%d", t.m_nOffsideCount); break;
            case ROW_FREE_KICKS: std::snprintf(v, n, "%d (%d)", t.m_nFreeKicks, t.m_nPenalties); break;
            case ROW_YELLOW: std::snprintf(v, n, "%d", t.m_nYellowCards); break;
            case ROW_RED: std::snprintf(v, n, "%d", t.m_nRedCards); break;
            case ROW_POSSESSION: std::snprintf(v, n, "%d%%", PossessionShare(tm, side)); break;
            default: break;
        }
    }
    return r;
}

// The layout is fixed: time at 0, the own name at 4, the other name at 20, then eight integers
// from 36, which end exactly at byte 68. Clearing the record first makes equal entries give equal
// bytes.
void CStatisticsMenu::BuildHistoryRecord(const HistoryEntry& e, uint8_t out[HISTORY_RECORD_SIZE]) {
    std::memset(out, 0, HISTORY_RECORD_SIZE);
    PutInt(out, static_cast<int>(e.time));
    PutName(out + 4, e.ownName);
    PutName(out + 20, e.otherName);
    // The order of this list is the order in the record. Both ratings are stored 1000 higher than
    // they are, so a reader has to take that off again: a rating of -20 is written as 980.
    const int values[] = {e.homeTeam,         e.awayTeam,           e.ownRank,   e.otherRank,
                          e.ownRating + 1000, e.otherRating + 1000, e.homeGoals, e.awayGoals};
    for (int i = 0; i < 8; ++i) PutInt(out + 36 + 4 * i, values[i]);
}

// ---- entering and leaving ----

void CStatisticsMenu::OnEnter() {
    const int purpose = m_pFactory ? static_cast<int>(m_pFactory->m_nPurpose) : static_cast<int>(F::PURPOSE_NONE);
    // Coming back from this menu keeps the page, the scroll positions and the waiting state.
    // Running the rest again would also report the match's end to the achievements a second time
    // and save the lowered speed over the match's own.
    if (m_pFactory && m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_nPage = PAGE_FIGURES;
    m_nTouchPage = 0;
    m_nCurItem = 0;
    m_bWaiting = m_bConfirmed = 0;
    m_bBarShown = 0;
    // Only the league's own menu opens the screen with the back button; m_bBarShown also tells
    // OnExit to leave the purpose alone.
    if (purpose == F::PURPOSE_KVLEAGUE && m_pFactory && m_pFactory->m_nPrevMenu == F::MENU_KVLEAGUE_MAIN) {
        m_bBarShown = 1;
        m_bShowBack = 1;
    } else {
        m_bShowBack = 0;
    }
    StartSessionCountDown(217, 243);
    CTeamManager* tm = Teams();
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    // The achievements hear of the result only when a real match has ended: not at half time, not
    // for a game that is only a shoot-out, and not when the league's last match is merely shown
    // again.
    if (tm && m_pGame && m_pGame->m_pAchievement && tm->CanEndMatch() && !m_pGame->m_bShootOutOnly &&
        purpose != F::PURPOSE_KVLEAGUE && m_pGame->GetCurrenGameState() == CGameState::GS_MATCH) {
        const int own = OwnSide();
        // The goals go in as own, then other, so the side has to be settled first: for an away
        // user own is 1 and the home goals come second.
        m_pGame->m_pAchievement->EndMatch(tm->m_Team[own].m_nGoals, tm->m_Team[1 - own].m_nGoals);
    }
    if (purpose == F::PURPOSE_KVLEAGUE) {
        // The hub shows the league's last match from what the league kept of it.
        CKVLeagueRuler* league =
            Store() && Store()->GetCurTourType() == CL_KV_LEAGUE ? CTournament::GetKVLeague() : nullptr;
        if (league && tm)
            for (int side = 0; side < 2; ++side) UnpackFigures(league->GetTeamStatistics(side), tm->m_Team[side]);
        // No line-up belongs to the stored figures, so the rating lists stay empty; GoNext does
        // not turn to the ratings under this purpose either.
        m_nPlayedCount[0] = m_nPlayedCount[1] = 0;
    } else {
        initializeScoreIndex();
    }
    if (ai) {
        // The speed must be read before it is set to 1; ResumeMatch puts it back when the next
        // half starts.
        m_nSavedSpeed = ai->GetCvCUpdateRatio();
        ai->SetCvCUpdateRatio(1);
    }
}

void CStatisticsMenu::OnExit() {
    // From the league's menu the purpose has to outlive this screen; after a match it is reset so
    // that the next one does not inherit it.
    if (!m_bBarShown && m_pFactory) m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    m_nPage = PAGE_FIGURES;
}

// Lists squad entries, not players: drawPlayerScore looks up who holds each entry when it draws.
// Both windows go back to the top, and without teams both lists are empty.
void CStatisticsMenu::initializeScoreIndex() {
    CTeamManager* tm = Teams();
    for (int side = 0; side < 2; ++side) {
        m_nPlayedCount[side] = 0;
        m_nTop[side] = 0;
        if (!tm) continue;
        const CTeam& team = tm->m_Team[side];
        // The pitch slots hold who is playing now; a bench entry is marked once its player has been on.
        for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
            if (e < CTeam::PLAYER_COUNT || team.m_Squad[e].bPlayed) m_nPlayed[side][m_nPlayedCount[side]++] = e;
    }
}

// At the top nothing moves and no sound plays, and the same holds for DownScoreIndex at the end.
void CStatisticsMenu::UpScoreIndex(int side) {
    if (side < 0 || side > 1 || m_nTop[side] <= 0) return;
    m_nTop[side]--;
    PlaySfx(783);
}

void CStatisticsMenu::DownScoreIndex(int side) {
    // The last full window is the limit: with 14 players the top stops at 7, since 7 + 7 reaches
    // 14. With seven or fewer the list does not scroll at all.
    if (side < 0 || side > 1 || m_nTop[side] + WINDOW_ROWS >= m_nPlayedCount[side]) return;
    m_nTop[side]++;
    PlaySfx(783);
}

void CStatisticsMenu::OnItemMoveUp() {
    if (m_nPage == PAGE_RATINGS) UpScoreIndex(m_nCurItem == 1 ? 1 : 0);
}

void CStatisticsMenu::OnItemMoveDown() {
    if (m_nPage == PAGE_RATINGS) DownScoreIndex(m_nCurItem == 1 ? 1 : 0);
}

// Apart from the league view, which uses the ordinary menu touches, the whole screen is one "go
// on" button, with the scroll arrows of the ratings page cut out of it.
void CStatisticsMenu::UpdateTouchpad() {
    const int purpose = m_pFactory ? static_cast<int>(m_pFactory->m_nPurpose) : static_cast<int>(F::PURPOSE_NONE);
    if (purpose == F::PURPOSE_KVLEAGUE) {
        CMenu::UpdateTouchpad();
        return;
    }
    m_nTouchMask = 0;
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // Acts on the release, so one tap counts once.
    if (!tp || !tp->IsUp()) return;
    const short* list = m_pGame->GetTouchList(m_nTouchPage);
    // The list starts with its region count as a 32-bit number split over two shorts, low half
    // first; the low half goes through unsigned short so that it is not sign-extended. A missing
    // list counts as no regions, and the clamp bounds the loop below.
    int count =
        list ? static_cast<int>(static_cast<unsigned short>(list[0]) | static_cast<unsigned>(list[1]) << 16) : 0;
    count = std::max(0, std::min(count, static_cast<int>(F::TOUCH_REGIONS)));
    if (m_nPage == PAGE_RATINGS) {
        // Searched from the last region to the first, so where regions overlap the later one wins.
        // Each takes six shorts after the two of the count: left, top, width, height and the
        // action come first. The right and bottom edges do not belong to the region.
        for (int i = count - 1; i >= 0; --i) {
            const short* e = list + 2 + 6 * i;
            if (tp->m_nX < e[0] || tp->m_nX >= e[0] + e[2] || tp->m_nY < e[1] || tp->m_nY >= e[1] + e[3]) continue;
            if (e[4] != TOUCH_UP && e[4] != TOUCH_DOWN) continue;
            // The left column ends at 230 and the right one starts at 250, so a split at 241 falls
            // in the gap between them.
            const int side = tp->m_nX < 241 ? 0 : 1;
            m_nCurItem = side;
            if (e[4] == TOUCH_UP)
                UpScoreIndex(side);
            else
                DownScoreIndex(side);
            // A touch on an arrow is used up even when its list cannot scroll further, so it does
            // not leave the page by accident.
            return;
        }
    }
    PlaySfx(784);
    StartClickEffect();
    m_nPressed = PRESSED_NEXT;
}

// ---- going on ----

void CStatisticsMenu::ClearCardAndInjuryInfo() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (!device) return;
    _NewMatchInfo& info = device->m_NewMatchInfo;
    std::memset(info.Discipline, 0, sizeof info.Discipline);
    std::memset(info.nInjury, 0, sizeof info.nInjury);
}

// Does nothing outside a competition. The figures are packed here from the live teams, in the form
// UnpackFigures later turns back for the league's view.
void CStatisticsMenu::SetMyMatchValue(bool national) {
    CTeamManager* tm = Teams();
    IMatchRuler* ruler = Store() ? CTournament::GetCurTournament() : nullptr;
    if (!tm || !ruler) return;
    MyMatchReport report;
    tm->GetPlayerCardsInjuryInfo(report.m_Cards);
    tm->GetMatchResult(report.m_Result);
    tm->GetMatchStatisticsInfo(report.m_Statistics);
    tm->GetPlayerScore(report.m_Ratings);
    for (int side = 0; side < 2; ++side) report.m_TeamStatistics[side] = PackFigures(tm->m_Team[side]);
    RecordMyMatch(*ruler, report, national, false);
}

void CStatisticsMenu::RecordLegendMatch() {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    CTeamManager* tm = Teams();
    // Without a career or teams the match is still offered to the competition as an ordinary one.
    if (!career || !tm) {
        SetMyMatchValue(false);
        return;
    }
    const CCalendar::MATCH_TYPE type = career->GetCurMatchType();
    // Friendlies and cup matches of the career are handed over with the national flag set, its
    // other matches without it.
    SetMyMatchValue(type == CCalendar::FRIENDLY || type == CCalendar::CUP);
    std::vector<unsigned short> ratings;
    std::vector<PlayerCardsInjuryInfo> cards;
    tm->GetPlayerScore(ratings);
    tm->GetPlayerCardsInjuryInfo(cards);
    career->SetHeroMatchValue(ratings, cards);
}

void CStatisticsMenu::LeaveMatchTo(int menu) {
    if (!m_pGame || !m_pFactory) return;
    // When the trophy display takes over, it is given the target menu, and neither the menu nor
    // the game state is changed here.
    if (CTrophyDisplayMenu::ShowNewAchievements(menu)) return;
    m_pFactory->ChangeMenu(menu, 0, 0);
    if (m_pGame->GetCurrenGameState() != CGameState::GS_MENU) m_pGame->SetGameState(CGameState::GS_MENU);
}

// The order of the checks matters: the page turn first, then the session, then the purposes that
// need no report, then half time, and only after these the hand-over by competition type.
void CStatisticsMenu::GoNext() {
    CTeamManager* tm = Teams();
    const int purpose = m_pFactory ? static_cast<int>(m_pFactory->m_nPurpose) : static_cast<int>(F::PURPOSE_NONE);
    const bool shootOut = tm && tm->m_ShareStatus.nPeriod == 5;
    const bool fullTime = tm && tm->CanEndMatch();
    // Only the first press at full time turns the page; the second finds PAGE_RATINGS and goes on.
    // A shoot-out and the league's view skip the ratings.
    if (fullTime && purpose != F::PURPOSE_KVLEAGUE && !shootOut && m_nPage == PAGE_FIGURES) {
        m_nPage = PAGE_RATINGS;
        // UpdateTouchpad picks its regions by this number, so it has to change together with the
        // page.
        m_nTouchPage = 1;
        m_nCurItem = 0;
        return;
    }
    // A session goes on once the host's result has come (or the host has gone on): the client's own
    // break would otherwise count a half the host has not ended yet.
    if (!SessionLetsGoOn(m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr)) return;
    if (m_pGame) {
        if (CSoundManager* sound = m_pGame->GetSoundManager()) sound->StopAllSound();
    }
    // A penalty game is no competition match: nothing is recorded, and it goes straight to the
    // rematch question.
    if (purpose == F::PURPOSE_PENALTY_GAME) {
        ClearCardAndInjuryInfo();
        LeaveMatchTo(F::MENU_REMATCH);
        return;
    }
    if (purpose == F::PURPOSE_KVLEAGUE) {
        ClearCardAndInjuryInfo();
        if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0);
        return;
    }
    // Every competition's half time only resumes: its match is handed over once it has ended.
    if (!fullTime) {
        ResumeMatch();
        return;
    }
    const int type = TourType();
    CMyAchievement* achievements = m_pGame ? m_pGame->m_pAchievement : nullptr;
    switch (type) {
        case CL_MASTER_LEAGUE:
        case CL_BECOME_LEGEND:
            if (type == CL_BECOME_LEGEND)
                RecordLegendMatch();
            else
                SetMyMatchValue(false);
            if (achievements) achievements->UpdateAchievementInCupMode();
            LeaveMatchTo(F::MENU_ALL_MATCH_RESULT);
            break;
        case CL_KV_LEAGUE: {
            // The result must be in before the round advances, and both before the save, so that a
            // reloaded league holds this match and stands at the next round.
            SetMyMatchValue(false);
            if (IMatchRuler* ruler = CTournament::GetCurTournament()) ruler->IncRound();
            if (CTournament* store = Store()) store->AutoSaveTournament();
            if (m_pFactory) m_pFactory->m_nPurpose = F::PURPOSE_KVLEAGUE;
            LeaveMatchTo(F::MENU_KVLEAGUE_MAIN);
            break;
        }
        case CL_NONE:
            // Leaving here skips the recording and the clearing below, so they wait until both
            // devices have agreed. The later call from UpdateDataFromMPManager passes the page
            // turn, which is already done, and arrives here again.
            if (!SessionConfirmed()) return;
            RecordLobbyMatch();
            if (!CTrophyDisplayMenu::ShowNewAchievements(F::MENU_REMATCH) && m_pFactory)
                m_pFactory->ChangeMenu(F::MENU_REMATCH, 0, 0);
            break;
        default:
            SetMyMatchValue(false);
            LeaveMatchTo(F::MENU_ALL_MATCH_RESULT);
            break;
    }
    ClearCardAndInjuryInfo();
}

// May be called repeatedly: each call gives this device's choice again and looks at both. The
// agreement is kept in m_bConfirmed until the next OnEnter, so it holds even if the state's
// choices change afterwards.
bool CStatisticsMenu::SessionConfirmed() {
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    // The lobby's match goes on by its own road.
    CMPM3State_Result* result = mp && CGameNetwork::m_iNetworkMode != 3 ? mp->GetStateAs<CMPM3State_Result>() : nullptr;
    // Without a result state there is no other device to wait for.
    if (!result || m_bConfirmed) return true;
    result->SetChoice(1, 0);
    m_bConfirmed = result->GetFirstChoice(0) && result->GetFirstChoice(1);
    m_bWaiting = !m_bConfirmed;
    return m_bConfirmed;
}

void CStatisticsMenu::Update() {
    CMenu::Update();
    // The base update may already have changed the menu; then this screen must not go on a second
    // time from behind the new one.
    if (m_pFactory && m_pFactory->GetCurrentMenu() == this) UpdateDataFromMPManager();
}

void CStatisticsMenu::UpdateDataFromMPManager() {
    // Both devices have confirmed: on to the rematch question.
    if (m_bWaiting && SessionConfirmed()) GoNext();
}

// Without a lobby profile manager this does nothing, so GoNext can call it after every friendly.
void CStatisticsMenu::RecordLobbyMatch() {
    CTeamManager* tm = Teams();
    CProfileManager* profiles = m_pGame ? m_pGame->GetLobbyProfileManager() : nullptr;
    if (!tm || !profiles) return;
    // The history pairs the own side with the home team; the service settles from both reports.
    const int own = CMenu::GetTeamIDInCurrentState() == 1 ? 1 : 0;
    const CTeam& mine = tm->m_Team[own];
    const CTeam& other = tm->m_Team[1 - own];
    // The opponent is set before the match is recorded under the profile manager.
    profiles->SetOpponent(COnlineState::m_szPartnerName);
    profiles->RecordMatch(m_pGame->GetMatchHistorySave(), mine.m_nTeamID, other.m_nTeamID, mine.m_nGoals,
                          other.m_nGoals, static_cast<unsigned>(std::time(nullptr)));
}

void CStatisticsMenu::DrawLobbyRating(CGraphics* g, const CTeamManager& tm) {
    CProfileManager* profiles = m_pGame ? m_pGame->GetLobbyProfileManager() : nullptr;
    PlayerProfileData* own = profiles ? profiles->GetProfile(-1) : nullptr;
    if (!own) return;
    const int side = CMenu::GetTeamIDInCurrentState() == 1 ? 1 : 0;
    const int change = profiles->CalcRatingOffsetByMatchResult(tm.m_Team[side].m_nGoals, tm.m_Team[1 - side].m_nGoals);
    char text[64];
    // Only a gain needs its sign added: a loss brings its own minus, and 0 is shown bare.
    std::snprintf(text, sizeof text, "%s: %s%d", StringInGame::GetText(TEXT_RATING), change > 0 ? "+" : "", change);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, own->szName, 70, 280, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFD800u, text, 410, 280, ANCHOR_RIGHT | ANCHOR_VCENTER);
}

void CStatisticsMenu::GoBack() {
    const int purpose = m_pFactory ? static_cast<int>(m_pFactory->m_nPurpose) : static_cast<int>(F::PURPOSE_NONE);
    if (purpose == F::PURPOSE_KVLEAGUE) {
        ClearCardAndInjuryInfo();
        if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0);
        return;
    }
    ResumeMatch();
}

void CStatisticsMenu::ResumeMatch() {
    CGame* game = m_pGame;
    // Outside a paused match this has no effect, so GoBack may call it without checking.
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH) return;
    CGameState* state = game->GetCurrenState();
    CMatchFrame* frame = game->GetMatchFrame();
    if (!state || state->m_nRunState != CGameState::RS_PAUSED || !frame) return;
    if (!SessionLetsGoOn(game->m_pMultiPlayerManager)) return;
    // The break's end: availability, ends swapped, fatigue recovered, the half counted, the other side's
    // kick-off, at the speed the match had before the break.
    if (!frame->EndBreak()) return;
    state->m_nRunState = CGameState::RS_RUNNING;
    if (CAIManager* ai = game->GetAIManager()) ai->SetCvCUpdateRatio(m_nSavedSpeed);
}

// ---- drawing ----

void CStatisticsMenu::DrawBG(CGraphics* g) { CMenu::DrawBG(g); }

void CStatisticsMenu::DrawTitle(CGraphics* g) {
    CMenu::DrawTitle(g, m_nPage == PAGE_RATINGS ? static_cast<int>(TEXT_RATINGS) : static_cast<int>(TEXT_TITLE));
}

void CStatisticsMenu::DrawItems(CGraphics* g) {
    CTeamManager* tm = Teams();
    const int purpose = m_pFactory ? static_cast<int>(m_pFactory->m_nPurpose) : static_cast<int>(F::PURPOSE_NONE);
    if (tm && m_nPage == PAGE_RATINGS) {
        drawPlayerScore(g);
    } else if (tm) {
        // The score's band, both flags beside the centre, the abbreviations outside and the score between.
        Frame(g, F::SPRITE_INTERFACE, 37, 60, 48);
        g->m_nColor = 0x80000000u;
        g->FillRect(60, 88, 360, 184);
        for (int side = 0; side < 2; ++side) {
            const int team = tm->m_Team[side].m_nTeamID;
            const int x = side ? 290 : 150;
            g->BeginTransform(0.7f, 0.7f, 0, x + 27, 60);
            if (m_pFactory) m_pFactory->DrawFlag(g, team, x, 40);
            g->EndScale();
            Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)),
                 side ? 390 : 90, 60, ANCHOR_HCENTER | ANCHOR_VCENTER);
        }
        char goals[2][12];
        for (int side = 0; side < 2; ++side)
            std::snprintf(goals[side], sizeof goals[side], "%d", tm->m_Team[side].m_nGoals);
        // A penalty game shows the "no value" text in place of its goals and of every figure.
        const bool blank = purpose == F::PURPOSE_PENALTY_GAME;
        const char* none = StringInGame::GetText(TEXT_NO_VALUE);
        Text(g, 3, CFont::COLOR_KEEP, 0xFFFFFFFFu, blank ? none : goals[0], 220, 60, ANCHOR_RIGHT | ANCHOR_VCENTER);
        Text(g, 3, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_SCORE_SEPARATOR, 240, 60, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 3, CFont::COLOR_KEEP, 0xFFFFFFFFu, blank ? none : goals[1], 260, 60, ANCHOR_LEFT | ANCHOR_VCENTER);
        for (int row = 0; row < ROW_COUNT; ++row) {
            const Row r = GetRow(*tm, row);
            // The eight rows run from 104 to 104 + 22 * 7 = 258, inside the dark panel that ends
            // at 272.
            const int y = kFirstRowY + kRowStep * row;
            if (r.label >= 0) {
                Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, r.label, 240, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
            } else {
                // The card squares: yellow, then red.
                g->m_nColor = row == ROW_YELLOW ? 0xFFFFD800u : 0xFFE01010u;
                g->FillRect(232, y - 8, 12, 16);
            }
            for (int side = 0; side < 2; ++side)
                Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, blank ? none : r.value[side], side ? kAwayX : kHomeX, y,
                     ANCHOR_HCENTER | ANCHOR_VCENTER);
        }
        // The rating change depends on the final score, so it is held back at half time.
        if (tm->CanEndMatch()) DrawLobbyRating(g, *tm);
    }
    if (purpose != F::PURPOSE_KVLEAGUE)
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_CONTINUE, 240, 300, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_bWaiting) DrawWaiting(g, true);
}

void CStatisticsMenu::drawPlayerScore(CGraphics* g) {
    CTeamManager* tm = Teams();
    if (!tm) return;
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    const CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    const CMPM3State_Result* result = mp ? mp->GetStateAs<CMPM3State_Result>() : nullptr;
    for (int side = 0; side < 2; ++side) {
        const CTeam& team = tm->m_Team[side];
        const int x = kColumnX[side];
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, CDataBase::GetTeamName(static_cast<uint8_t>(team.m_nTeamID)),
             x + kColumnW / 2, 58, ANCHOR_HCENTER | ANCHOR_VCENTER);
        for (int row = 0; row < WINDOW_ROWS; ++row) {
            // k counts within the list of those who played; with the top at 3 the first row shows
            // its fourth entry.
            const int k = m_nTop[side] + row;
            if (k >= m_nPlayedCount[side]) break;
            // Two steps lead to the player: the list gives a squad entry, and the entry gives the
            // member whose name, number and score are used. An entry without a valid member leaves
            // its row blank.
            const int member = team.m_Squad[m_nPlayed[side][k]].nCommitted;
            if (member >= CTeam::SQUAD_SIZE) continue;
            const int y = kRatingRowY + kRatingRowH * row;
            g->m_nColor = row % 2 ? 0x60000000u : 0x90000000u;
            g->FillRect(x, y, kColumnW, kRatingRowH - 2);
            char number[8];
            std::snprintf(number, sizeof number, "%d", member + 1);
            Text(g, 1, CFont::COLOR_KEEP, 0xFFFFC040u, number, x + 14, y + 11, ANCHOR_HCENTER | ANCHOR_VCENTER);
            if (m_pFactory)
                m_pFactory->DrawScrollingName(g, team.m_PlayerDataBase[member].m_szName, x + 30, y + 2, kNameW, 18, 1,
                                              0xFFFFFFFFu, ANCHOR_LEFT | ANCHOR_TOP, side == 1, 0);
            const int score = SessionRating(result, side, member, team.GetPlyTotalScoreInOneMatch(member));
            // Kept in hundredths, as the score is, and set when the hero's row is drawn.
            if (team.m_PlayerDataBase[member].m_nPlayerID == HERO_ID) m_nHeroRating = score;
            int whole = 0, tenths = 0;
            splitPlayerScore(score, whole, tenths);
            char rating[24];
            // Japanese always gets a point; the other languages take their decimal sign from the
            // texts.
            if (japanese)
                std::snprintf(rating, sizeof rating, "%d.%d", whole, tenths);
            else
                std::snprintf(rating, sizeof rating, "%d%s%d", whole, StringInGame::GetText(TEXT_DECIMAL), tenths);
            Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, rating, x + kColumnW - 8, y + 11, ANCHOR_RIGHT | ANCHOR_VCENTER);
        }
        // Scroll marks where more players lie above or below the window.
        const int cx = x + kColumnW / 2;
        g->m_nColor = 0xFFFFC040u;
        // The marks frame the seven rows, which reach from 76 to 242: one above them from 64 to
        // 72, one below from 246 to 254. Their conditions match the limits in UpScoreIndex and
        // DownScoreIndex, so a mark means that a scroll will work.
        if (m_nTop[side] > 0) g->FillTriangle(cx - 10, 72, cx + 10, 72, cx, 64);
        if (m_nTop[side] + WINDOW_ROWS < m_nPlayedCount[side]) g->FillTriangle(cx - 10, 246, cx + 10, 246, cx, 254);
    }
}
