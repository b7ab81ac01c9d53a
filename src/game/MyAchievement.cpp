/*
 * Judges match, training and competition events against fixed rules and keeps the outcome in one
 * byte record. Events raise counters or bits in the record, and the rules then call
 * SetAchievement, which also marks the bit as new. Two bitmaps matter: the one in the record holds
 * what is earned, while m_nSavedBitmap holds what the file may already show. SaveLastRecord writes
 * the counters with the older bitmap, and Save writes the earned one and makes it the new
 * baseline. Load has to run after the save file is read and before events arrive, since it
 * overwrites the whole record.
 */
#include "game/MyAchievement.h"
#include <cstdio>
#include <cstring>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/Menu.h"
#include "osp/Log.h"

// Load and CopyToStore copy RECORD_SIZE bytes to and from the store's area, so a smaller area
// would be overrun.
static_assert(int(CMyAchievement::RECORD_SIZE) == int(SaveFileLayout::ACHIEVEMENT_SIZE),
              "the store keeps the whole record");

// clang-format off
const int CMyAchievement::kAchievementPoints[ACHIEVEMENT_COUNT] = {
    20, 30, 40, 60, 100, 100, 100, 100, 100, 100,
    80, 80, 80, 80, 60, 50, 60, 30, 30, 50,
    30, 30, 20, 40, 60, 100, 50, 100, 120, 100,
};
// clang-format on

CMyAchievement::CMyAchievement(CGame* game) : m_pGame(game) {}

// Builds the value byte by byte, so neither the host's byte order nor the alignment of the offset
// matters. An offset whose four bytes would pass the end gives 0, which a caller can't tell from a
// stored 0.
uint32_t CMyAchievement::GetValue(int offset) const {
    if (offset < 0 || offset + 4 > RECORD_SIZE) return 0;
    const unsigned char* p = m_Record + offset;
    // The top byte is widened to unsigned first, because a byte of 128 or more shifted by 24 would
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The inverse of GetValue: 0x01020304 is stored as 04 03 02 01. A field that would pass the end of
// the record is ignored without a message.
void CMyAchievement::SetValue(int offset, uint32_t value) {
    if (offset < 0 || offset + 4 > RECORD_SIZE) return;
    for (int i = 0; i < 4; ++i) m_Record[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

uint16_t CMyAchievement::GetValue16(int offset) const {
    if (offset < 0 || offset + 2 > RECORD_SIZE) return 0;
    return static_cast<uint16_t>(m_Record[offset] | (m_Record[offset + 1] << 8));
}

void CMyAchievement::SetValue16(int offset, uint16_t value) {
    if (offset < 0 || offset + 2 > RECORD_SIZE) return;
    m_Record[offset] = static_cast<unsigned char>(value);
    m_Record[offset + 1] = static_cast<unsigned char>(value >> 8);
}

// --- The record in the save file ---

void CMyAchievement::Load() {
    CTournament* store = CTournament::GetTournament();
    if (!store) return;
    std::memcpy(m_Record, store->GetAchievementRecord(), RECORD_SIZE);
    // What the file holds counts as already shown, so SaveLastRecord can write these bits again
    // unchanged.
    m_nSavedBitmap = GetValue(OFS_BITMAP);
}

// Copies the whole record and then replaces only the bitmap in the store's area. The record in
// memory keeps its own bitmap, so achievements held back from the file still count as earned in
// this session.
void CMyAchievement::CopyToStore(uint32_t bitmap) {
    CTournament* store = CTournament::GetTournament();
    if (!store) return;
    unsigned char* area = store->GetAchievementRecord();
    std::memcpy(area, m_Record, RECORD_SIZE);
    for (int i = 0; i < 4; ++i) area[OFS_BITMAP + i] = static_cast<unsigned char>(bitmap >> (8 * i));
    if (!store->SaveSetting()) AppLogException("CMyAchievement: the achievements could not be saved");
}

void CMyAchievement::Save() {
    AppLog("CMyAchievement::Save()");
    CopyToStore(GetValue(OFS_BITMAP));
    m_nSavedBitmap = GetValue(OFS_BITMAP);
}

void CMyAchievement::SaveLastRecord() {
    AppLog("CMyAchievement::SaveLastRecord()");
    // The counters go to the file now; the new achievements only once the trophy screen showed them.
    CopyToStore(m_nSavedBitmap);
}

// --- Achievements and their flags ---

bool CMyAchievement::GetAchievement(int i) const {
    return i >= 0 && i < ACHIEVEMENT_COUNT && (GetValue(OFS_BITMAP) >> i & 1u) != 0;
}

// Safe to repeat: an achievement already earned updates m_nLastSet but raises no new flag, so the
// trophy state does not show it again. The rules can therefore call this each time their condition
// holds.
void CMyAchievement::SetAchievement(int i) {
    AppLog("CMyAchievement::SetAchievement()");
    if (i < 0 || i >= ACHIEVEMENT_COUNT) return;
    m_nLastSet = i + 1;
    if (GetAchievement(i)) return;
    SetValue(OFS_BITMAP, GetValue(OFS_BITMAP) | 1u << i);
    m_bNewAchievement = 1;
    m_nNewBits |= 1u << i;
}

void CMyAchievement::ResetNewAchievement() {
    m_bNewAchievement = 0;
    m_nNewBits = 0;
}

void CMyAchievement::ResetNewAchievement(int i) {
    if (i < 0 || i >= ACHIEVEMENT_COUNT || !(m_nNewBits >> i & 1u)) return;
    // Clears bit i and every bit below it: for i = 2 the mask is (2 << 2) - 1 = 7, so bits 0 to 2
    // go. m_bNewAchievement stays set until the overload without an argument clears it.
    m_nNewBits &= ~((2u << i) - 1u);
}

// Summed from the bitmap on each call, so no stored total can drift from it. All 30 achievements
// together give 2000 points.
int CMyAchievement::CalcTotalPoint() const {
    int total = 0;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        if (GetAchievement(i)) total += kAchievementPoints[i];
    return total;
}

void CMyAchievement::CheatViewTrophies() {
    m_bCheatView = 1;
    m_bNewAchievement = 1;
    // Marks 30 achievements as new without touching the bitmap in the record, so neither the
    // points nor the saved achievements change.
    m_nNewBits = (1u << ACHIEVEMENT_COUNT) - 1u;
}

// --- Lessons, stadiums and balls ---

void CMyAchievement::SetTrainingFinished(int lesson, bool finished) {
    if (lesson >= 0 && lesson < LESSON_COUNT) m_Record[OFS_TRAINING + lesson] = finished ? 1 : 0;
}

bool CMyAchievement::IsTrainingFinished(int lesson) const {
    return lesson >= 0 && lesson < LESSON_COUNT && m_Record[OFS_TRAINING + lesson] != 0;
}

void CMyAchievement::UpdateTraining() {
    if (IsTrainingFinished(0) && IsTrainingFinished(1)) SetAchievement(ACHIEVEMENT_LESSONS);
}

void CMyAchievement::ResetMatchGoals() { std::memset(m_nMatchGoals, 0, sizeof m_nMatchGoals); }

void CMyAchievement::SetStadiumPlayed(int n) {
    // The limit of 32 keeps the shift defined and admits bit 13, the training ground, beside the
    // 13 stadiums.
    if (n >= 0 && n < 32) SetValue(OFS_STADIUMS, GetValue(OFS_STADIUMS) | 1u << n);
}

void CMyAchievement::SetFootballPlayed(int n) {
    if (n >= 0 && n < 32) SetValue(OFS_BALLS, GetValue(OFS_BALLS) | 1u << n);
}

void CMyAchievement::CheckStadiumPlayed() {
    // Bits 0 to 12, or 0x1FFF. The training ground is judged apart from them, because a finished
    // lesson counts as having played there.
    const uint32_t all = (1u << STADIUM_COUNT) - 1u;
    uint32_t played = GetValue(OFS_STADIUMS);
    bool lessonOrGround = IsTrainingFinished(0) || IsTrainingFinished(1) || (played >> STADIUM_COUNT & 1u);
    if ((played & all) == all && lessonOrGround) SetAchievement(ACHIEVEMENT_STADIUMS);
}

// --- Goals ---

int CMyAchievement::CurrentTourType() {
    CTournament* store = CTournament::GetTournament();
    // Minus one lies outside the competition types, so comparisons with a type simply fail in a
    // friendly match.
    return store && store->IsInTournament() ? store->GetCurTourType() : -1;
}

bool CMyAchievement::CountPlaceGoal(int place) {
    if (place < 0 || place >= SQUAD_PLACES) return false;
    // True on the third goal only: a fourth makes the counter 4 and gives false, so one match
    // reports a place's hat-trick once.
    return ++m_nMatchGoals[place] == 3;
}

// The caller passes only goals of the user's side; the side is not checked here. The goal total
// rises before the scorer is identified, so a goal without a player id still counts towards it but
// can't lead to a hat-trick.
void CMyAchievement::Goal(CPlayer* scorer) {
    const CTeam* team = scorer ? scorer->m_pMyTeam : nullptr;
    CDevice* device = team ? team->m_pDevice : nullptr;
    if (!device) return;
    bool multiplayer = CGameNetwork::m_iNetworkMode >= 1 && CGameNetwork::m_iNetworkMode <= 3;
    if (device->GetAIType() != AI_TYPE_NORMAL && !multiplayer) return;
    int id = scorer->m_pDataBase ? scorer->m_pDataBase->m_nPlayerID : -1;
    int tourType = CurrentTourType();
    SetValue(OFS_GOALS, GetValue(OFS_GOALS) + 1);
    // In the become-legend competition the first-goal achievement needs a goal by the career
    // player himself; elsewhere any scorer will do.
    if (tourType != CL_BECOME_LEGEND || id == CAREER_PLAYER_ID) SetAchievement(ACHIEVEMENT_FIRST_GOAL);
    if (id < 0) return;
    int last = -1;
    for (int place = 0; place < SQUAD_PLACES; ++place) {
        // The scorer is found by player id, since the counters are kept by squad place. Without a
        // match, last stays -1 and the hat-trick test is skipped.
        if (team->m_PlayerDataBase[place].m_nPlayerID != id) continue;
        ++m_nMatchGoals[place];
        last = place;
    }
    bool hard = device->m_NewMatchInfo.nDifficulty >= 2 || tourType == CL_KV_LEAGUE;
    if (last >= 0 && m_nMatchGoals[last] == 3 && hard) SetAchievement(ACHIEVEMENT_HAT_TRICK);
}

void CMyAchievement::Goal(int place) {
    if (CGameNetwork::m_iNetworkMode < 1 || CGameNetwork::m_iNetworkMode > 3) return;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    // The total spans all matches, so exactly 1 means the first goal ever counted in this record.
    uint32_t goals = GetValue(OFS_GOALS) + 1;
    SetValue(OFS_GOALS, goals);
    if (goals == 1) SetAchievement(ACHIEVEMENT_FIRST_GOAL);
    if (CountPlaceGoal(place) && device && device->m_NewMatchInfo.nDifficulty >= 2)
        SetAchievement(ACHIEVEMENT_HAT_TRICK);
}

// --- The end of a match ---

int CMyAchievement::PossessionPercent(int mine, int other) {
    long long total = static_cast<long long>(mine) + other;
    // Both the sum and the product are 64-bit, so long matches can't overflow. The division drops
    // the fraction: times of 131 and 69 give 65, not 65.5.
    return total > 0 ? static_cast<int>(static_cast<long long>(mine) * 100 / total) : 50;
}

int CMyAchievement::UserSide() {
    IMatchRuler* ruler = CurrentTourType() >= 0 ? CTournament::GetCurTournament() : nullptr;
    // Either source is enough: playing away in the current competition, or team 1 in the menu's
    // state. With neither, the user is the first side.
    return (ruler && !ruler->IsHomeTeam()) || CMenu::GetTeamIDInCurrentState() == 1 ? 1 : 0;
}

CMyAchievement::MatchEnd CMyAchievement::MatchEndOf(CDevice* device, CTeamManager* tm, int userSide) {
    MatchEnd m;
    if (!device || !tm) {
        m.aiType = -1;  // no match: nothing to judge
        return m;
    }
    const _NewMatchInfo& info = device->m_NewMatchInfo;
    m.aiType = info.nAIType;
    m.difficulty = info.nDifficulty;
    m.matchType = info.nMatchType;
    m.ballType = info.nBallType;
    m.stadium = info.nStadium;
    m.networkMode = CGameNetwork::m_iNetworkMode;
    m.onlineMatchState = COnlineState::m_nMatchState;
    m.period = tm->m_ShareStatus.nPeriod;
    m.shootOutKick = tm->m_ShareStatus.nShootOutKick;
    int user = userSide == 1 ? 1 : 0;
    const CTeam& mine = tm->m_Team[user];
    m.possession[0] = mine.m_nPossessionTotal;
    m.possession[1] = tm->m_Team[1 - user].m_nPossessionTotal;
    // The index of the first shoot-out goal is also the number of goals before it: 5 goals with
    // the first shoot-out goal at index 2 leave 3. A negative index means none was scored.
    m.shootOutGoals = mine.m_nFirstShootOutGoal >= 0 ? mine.m_nGoals - mine.m_nFirstShootOutGoal : 0;
    return m;
}

CMyAchievement::MatchEnd CMyAchievement::MatchEndFromGame() const {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    MatchEnd m = MatchEndOf(ai ? ai->GetDevice() : nullptr, ai ? ai->GetTeamManager() : nullptr, UserSide());
    m.onlineFlagSet = m_pGame && m_pGame->m_pOnlineState && m_pGame->m_pOnlineState->GetCurMatchRecordFlag() == 1;
    return m;
}

void CMyAchievement::EndMatch(int goalsFor, int goalsAgainst) { EndMatch(goalsFor, goalsAgainst, MatchEndFromGame()); }

// The rules share no early exit after the first test, so one match can earn several achievements.
// Ball and stadium bits are set before their checks, which lets the match just played complete a
// set.
void CMyAchievement::EndMatch(int goalsFor, int goalsAgainst, const MatchEnd& m) {
    if (m.aiType != AI_TYPE_NORMAL) return;
    bool won = goalsFor > goalsAgainst;

    if (GetValue(OFS_FIVE_COUNT) >= FIVE_MATCHES) {
        bool allWon = true, noneConceded = true;
        for (int i = 0; i < FIVE_MATCHES; ++i) {
            // Entry i starts at byte 20 + 4 * i, with goals against two bytes later. Entry 4 thus
            // takes bytes 36 to 39.
            int own = GetValue16(OFS_FIVE_RECORD + 4 * i), other = GetValue16(OFS_FIVE_RECORD + 4 * i + 2);
            allWon = allWon && own > other;
            noneConceded = noneConceded && other == 0;
        }
        if (allWon) SetAchievement(ACHIEVEMENT_FIVE_WINS);
        if (noneConceded) SetAchievement(ACHIEVEMENT_FIVE_CLEAN_SHEETS);
    }

    // The percentage is already rounded down, so at least 66 is needed.
    if (won && m.difficulty >= 2 && PossessionPercent(m.possession[0], m.possession[1]) > 65)
        SetAchievement(ACHIEVEMENT_POSSESSION);

    SetFootballPlayed(m.ballType);
    const uint32_t allBalls = (1u << BALL_COUNT) - 1u;
    if ((GetValue(OFS_BALLS) & allBalls) == allBalls) SetAchievement(ACHIEVEMENT_BALLS);
    SetStadiumPlayed(m.stadium);
    CheckStadiumPlayed();

    uint32_t online = GetValue(OFS_ONLINE_COUNT);
    if (online >= 40) SetAchievement(ACHIEVEMENT_ONLINE_40);

    if (m.networkMode == 1 || m.networkMode == 2) {
        int winRun = 0, unbeatenRun = 0;
        const uint32_t capacity = ONLINE_RESULTS;
        uint32_t n = online < capacity ? online : capacity;
        // The results run from oldest to newest, so after the loop each counter holds the run that
        // ends with the latest match. Win, win, draw, win leaves a win run of 1 and an unbeaten
        // run of 4; a defeat resets both.
        for (uint32_t i = 0; i < n; ++i) {
            int own = GetValue16(OFS_ONLINE_RESULTS + 4 * i), other = GetValue16(OFS_ONLINE_RESULTS + 4 * i + 2);
            if (own > other) {
                ++winRun;
                ++unbeatenRun;
            } else if (own == other) {
                winRun = 0;
                ++unbeatenRun;
            } else {
                winRun = unbeatenRun = 0;
            }
        }
        if (winRun >= 10) SetAchievement(ACHIEVEMENT_ONLINE_WINS);
        if (unbeatenRun == ONLINE_RESULTS && online >= ONLINE_RESULTS) SetAchievement(ACHIEVEMENT_ONLINE_UNBEATEN);
    }

    if (m.networkMode == 3 && m.onlineMatchState == 2 && m.onlineFlagSet) SetAchievement(ACHIEVEMENT_LOBBY_MATCH);

    if (won) {
        if (m.matchType >= 1 && m.matchType <= 3 && (m.period == 3 || m.period == 4))
            SetAchievement(ACHIEVEMENT_EXTRA_TIME);
        // Compares the goals with the number of rounds begun: last kick index 8 or 9 gives 1 + 4 =
        // 5, so five shoot-out goals are needed.
        if (m.period == 5 && m.shootOutGoals == 1 + m.shootOutKick / 2) SetAchievement(ACHIEVEMENT_SHOOT_OUT);
        if (GetValue(OFS_WIN_COUNTER) > 0) SetAchievement(ACHIEVEMENT_WIN_STREAK);
    }
    // Any new achievement stays out of the file here; Save adds it later.
    SaveLastRecord();
}

// --- Competitions and the game's own league ---

void CMyAchievement::UpdateAchievementInCupMode() {
    AppLog("CMyAchievement::UpdateAchievementInCupMode()");
    CTournament* store = CTournament::GetTournament();
    IMatchRuler* ruler = store && store->IsInTournament() ? CTournament::GetCurTournament() : nullptr;
    // Difficulties 0 and 1 earn nothing in competitions, the career achievements included.
    if (!ruler || ruler->GetDifficult() < 2) return;
    int t = store->GetCurTourType();
    if (ruler->IsWin()) {
        if (t == CL_WORLD_CUP && store->IsCup()) SetAchievement(ACHIEVEMENT_CUP_0);
        if (t == CL_CHAMPIONS_CUP && store->IsCup()) SetAchievement(ACHIEVEMENT_CUP_1);
        if (t >= CL_EUROPE_CUP && t <= CL_AFRICA_CUP && store->IsCup()) SetAchievement(ACHIEVEMENT_CUP_2_TO_5);
        if (t >= CL_LEAGUE_ENGLAND && t <= CL_LEAGUE_BRAZIL && store->IsLeague()) SetAchievement(ACHIEVEMENT_LEAGUE);
        if (t == CL_LEAGUE_MIXED && store->IsLeague()) SetAchievement(ACHIEVEMENT_LEAGUE_14);
    }
    // The two career types hold several competitions in one, so winning the current ruler is not
    // enough and their season results are read below.
    if (t != CL_MASTER_LEAGUE && t != CL_BECOME_LEGEND) return;
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    IMatchRuler* first = career ? career->GetTypeRuler(static_cast<CCalendar::MATCH_TYPE>(0)) : nullptr;
    // The ruler of match type 0 sets the calendar: the season counts as over when its current
    // round equals its total.
    bool seasonEnd = first && first->GetCurRound() == first->GetTotalRound();
    if (seasonEnd) {
        // Each result is judged by its own type, so a season with several titles earns several
        // achievements. The world cup and the two career types count only in the become-legend
        // competition.
        for (const SeasonResultInfo& r : ruler->GetResultInfos()) {
            int type = r.m_nType;
            bool legend = t == CL_BECOME_LEGEND;
            if (legend && type == CL_WORLD_CUP) SetAchievement(ACHIEVEMENT_CUP_0);
            if (type == CL_CHAMPIONS_CUP) SetAchievement(ACHIEVEMENT_CUP_1);
            if (type >= CL_LEAGUE_ENGLAND && type <= CL_LEAGUE_BRAZIL) SetAchievement(ACHIEVEMENT_LEAGUE);
            if (legend && type == CL_MASTER_LEAGUE) SetAchievement(ACHIEVEMENT_CAREER_16);
            if (legend && type == CL_BECOME_LEGEND) SetAchievement(ACHIEVEMENT_CAREER_17);
            if (type == CL_LEAGUE_CUP) SetAchievement(ACHIEVEMENT_CAREER_22);
        }
    }
    if (t != CL_BECOME_LEGEND) return;
    CBecomeLegend* legend = CTournament::GetBecomeLegend();
    if (!legend) return;
    if (seasonEnd) {
        if (legend->CheckGoldenGlobe()) SetAchievement(ACHIEVEMENT_GOLDEN_BALL);
        if (legend->CheckWorldPlayer()) SetAchievement(ACHIEVEMENT_WORLD_PLAYER);
    }
    // Stands outside the season test, so it is judged on each call, not just after the last round.
    if (legend->CheckManOfMatch()) SetAchievement(ACHIEVEMENT_MAN_OF_MATCH);
}

void CMyAchievement::SubmitKVLeagueScore(int points) {
    // The sum is made in unsigned arithmetic, where a negative points value subtracts as expected
    // and wrapping is defined.
    uint32_t total = GetValue(OFS_LEAGUE_SCORE) + static_cast<uint32_t>(points);
    SetValue(OFS_LEAGUE_SCORE, total);
    int score = static_cast<int>(total);
    // Every threshold reached is set, not just the highest: a total of 120 sets the 100 and 50
    // achievements, then the one for submitting.
    if (score > 199) SetAchievement(ACHIEVEMENT_LEAGUE_200);
    if (score > 99) SetAchievement(ACHIEVEMENT_LEAGUE_100);
    if (score > 49) SetAchievement(ACHIEVEMENT_LEAGUE_50);
    SetAchievement(ACHIEVEMENT_LEAGUE_SUBMIT);
}
