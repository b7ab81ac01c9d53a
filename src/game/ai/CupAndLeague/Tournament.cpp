/*
 * Keeps the competition store's core: one ruler at a time, the head values with their range
 * checks, and the look-ups that turn an id into a database record. Three steps start a
 * competition: EnterTournament records the type, CreateTypeTournament builds the ruler and
 * InitTournament fills it. The typed getters and InitTournament cast the ruler by m_nType alone,
 * so type and ruler must be changed together. LoadTeamInfo and LoadPlayerDataBase go through
 * GetTeamInfo and GetPlayerInfo and unpack the stored record into the match set-up's form.
 */
#include "game/ai/CupAndLeague/Tournament.h"

#include <cstring>

#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "osp/Log.h"

using namespace DataBaseFormat;

CTournament* CTournament::s_pTournament = nullptr;

// DefaultHeader must run here because the settings and achievement arrays have no initialisers of
// their own. The store built last is the one GetTournament answers.
CTournament::CTournament() {
    DefaultHeader();
    s_pTournament = this;
}

// The store owns its ruler. The static pointer is cleared only if it still points here, so
// destroying an older store leaves a newer one reachable.
CTournament::~CTournament() {
    delete m_pRuler;
    m_pRuler = nullptr;
    if (s_pTournament == this) s_pTournament = nullptr;
}

// Null has two causes, no store or no ruler yet, and a caller cannot tell them apart here.
IMatchRuler* CTournament::GetCurTournament() { return s_pTournament ? s_pTournament->m_pRuler : nullptr; }

// Null unless the current competition is the game's own league: the cast would be wrong for any other.
CKVLeagueRuler* CTournament::GetKVLeague() {
    if (!s_pTournament || s_pTournament->m_nType != CL_KV_LEAGUE) return nullptr;
    return static_cast<CKVLeagueRuler*>(GetCurTournament());
}

// Both career rulers are reached through their common base. The answer is still null when the type
// is a career but its ruler has not been created.
CComposeMatchRuler* CTournament::GetComposeRuler() {
    if (!s_pTournament) return nullptr;
    uint8_t type = s_pTournament->m_nType;
    if (type != CL_MASTER_LEAGUE && type != CL_BECOME_LEGEND) return nullptr;
    return static_cast<CComposeMatchRuler*>(s_pTournament->m_pRuler);
}

CMasterLeague* CTournament::GetMasterLeague() {
    if (!s_pTournament || s_pTournament->m_nType != CL_MASTER_LEAGUE) return nullptr;
    return static_cast<CMasterLeague*>(s_pTournament->m_pRuler);
}

namespace {

// Unset match time, difficulty and language; middle levels; options on; player switch off.
const signed char kDefaultSettings[CTournament::SETTING_COUNT] = {-1, -1, -1, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0};

// The values each stored byte may hold; -1 (255) is "not chosen yet" only where unset is true. The
// reserved byte is read by nothing and may hold anything.
struct SettingRange {
    signed char low, high;
    bool unset;
};
// clang-format off
const SettingRange kSettingRanges[CTournament::SETTING_COUNT] = {
    {0, 4, true},       // match length: time types 0 to 4
    {0, 4, true},       // difficulty
    {0, 5, true},       // language: English, French, German, Italian, Spanish, Japanese
    {-128, 127, false}, // reserved
    {0, 3, false},      // music, commentary and effects volume steps
    {0, 3, false},
    {0, 3, false},
    {0, 1, false},      // touch-pad option, orientation, game option, tutorial pending,
    {0, 1, false},      // player switching, touch control mode
    {0, 1, false},
    {0, 1, false},
    {0, 1, false},
    {0, 1, false},
};
// clang-format on

}  // namespace

void CTournament::DefaultSettings() { std::memcpy(m_Settings, kDefaultSettings, sizeof m_Settings); }

// An index outside the table answers -1, which is also the default of the unset settings, so check
// the index with IsSetting where the difference matters.
signed char CTournament::SettingDefault(int i) { return i >= 0 && i < SETTING_COUNT ? kDefaultSettings[i] : -1; }

bool CTournament::SettingInRange(int i, signed char value) {
    if (i < 0 || i >= SETTING_COUNT) return false;
    const SettingRange& r = kSettingRanges[i];
    // For example, entry 0 accepts -1 and 0 to 4 and refuses 5, while entry 4, a volume step,
    // refuses -1 because its unset mark is false.
    return (value >= r.low && value <= r.high) || (r.unset && value == -1);
}

// An empty trophy of four zeros passes, so slots never won are not reported as damaged. A length
// or difficulty byte of 255 becomes -1 in the cast and passes as "not chosen yet".
bool CTournament::TrophyInRange(const STrophyInfo& t) {
    // The length and difficulty bytes are those of the settings.
    return t.m_bWon <= 1 && t.m_nTeamID < TEAM_COUNT &&
           SettingInRange(SaveFileLayout::SETTING_MATCH_LENGTH, static_cast<signed char>(t.m_nMatchLength)) &&
           SettingInRange(SaveFileLayout::SETTING_DIFFICULTY, static_cast<signed char>(t.m_nDifficulty));
}

// The array must hold SETTING_COUNT values. Every default and the zero trophy lie within their own
// ranges, so a second pass over mended data changes nothing and answers false.
bool CTournament::MendStoredValues(signed char* settings, std::vector<STrophyInfo>& trophies) {
    bool mended = false;
    for (int i = 0; i < SETTING_COUNT; ++i) {
        if (SettingInRange(i, settings[i])) continue;
        // Logged before the overwrite, because the message shows the bad value.
        AppLogException("setting %d of %s is %d, out of its range; its default %d is used", i, SAVE_NAME, settings[i],
                        kDefaultSettings[i]);
        settings[i] = kDefaultSettings[i];
        mended = true;
    }
    for (size_t k = 0; k < trophies.size(); ++k) {
        if (TrophyInRange(trophies[k])) continue;
        // A reference into the vector, not a copy: the log line has to come before the slot is
        // cleared or it would print zeros.
        const STrophyInfo& t = trophies[k];
        AppLogException("trophy %zu of %s (%d, team %d, %d, %d) is out of range; it is cleared", k, SAVE_NAME, t.m_bWon,
                        t.m_nTeamID, t.m_nMatchLength, t.m_nDifficulty);
        // One bad byte drops the whole trophy, won flag included, so HasTrophy then answers false
        // for that type.
        trophies[k] = STrophyInfo{0, 0, 0, 0};
        mended = true;
    }
    return mended;
}

// Resets only what the head of the store holds. The current type, its ruler, the database version
// and the base teams and players stay as they are; ids of the unlock block find no record until
// that block is filled again.
void CTournament::DefaultHeader() {
    DefaultSettings();
    m_Trophies.assign(TROPHY_COUNT, STrophyInfo{0, 0, 0, 0});
    m_SavedFlags.assign(SaveFileLayout::SAVED_FLAG_COUNT, TournamentSaveInfo{0});
    m_UnlockPlayers.clear();
    m_UnlockTeams.clear();
    m_nNewTeamUnlock = 0;
    std::memset(m_Achievement, 0, sizeof m_Achievement);
}

// --- competition life cycle ---

void CTournament::EnterTournament(CL_TYPE type) {
    m_nType = static_cast<uint8_t>(type);
    m_bInTournament = true;
}

// Takes the type as an argument and does not set m_nType, so it has to be the type given to
// EnterTournament, or the later casts would meet the wrong class.
void CTournament::CreateTypeTournament(CL_TYPE type) {
    if (type == CL_MASTER_LEAGUE || type == CL_BECOME_LEGEND)
        CreateCareer(type);
    else
        m_pRuler = NewRuler(type);
}

void CTournament::CreateCareer(CL_TYPE type) {
    m_pRuler = nullptr;
    if (type == CL_MASTER_LEAGUE) m_pRuler = NewRuler(type);
    if (type == CL_BECOME_LEGEND) CreateBecomeLegend();
}

void CTournament::CreateBecomeLegend() { m_pRuler = NewRuler(CL_BECOME_LEGEND); }

IMatchRuler* CTournament::NewRuler(CL_TYPE type) {
    if (type >= CL_LEAGUE_ENGLAND && type <= CL_LEAGUE_MIXED) return new CLeagueRuler();
    if (type == CL_KV_LEAGUE) return new CKVLeagueRuler();
    if (type == CL_CHAMPIONS_CUP) return new CChampionRuler();
    // This test has no lower bound, so the types with a ruler of their own are tested above it. A
    // type that no test matches gives null, and InitTournament then does nothing.
    if (type <= CL_AFRICA_CUP) return new CCupRuler();
    if (type == CL_MASTER_LEAGUE) return new CMasterLeague();
    if (type == CL_BECOME_LEGEND) return new CBecomeLegend();
    return nullptr;
}

// The cast to CLeagueRuler holds because NewRuler builds that class for the league types. Leagues
// above CL_LEAGUE_BRAZIL take the general InitTeams way.
void CTournament::InitTournament(uint16_t myTeam) {
    if (!m_pRuler) return;
    // The national leagues play their real season.
    if (m_nType >= CL_LEAGUE_ENGLAND && m_nType <= CL_LEAGUE_BRAZIL)
        static_cast<CLeagueRuler*>(m_pRuler)->InitWithTrue(myTeam, static_cast<CL_TYPE>(m_nType));
    else
        m_pRuler->InitTeams(myTeam, static_cast<CL_TYPE>(m_nType));
}

// With the teams given by the caller, each type goes through InitTeams, the national leagues too.
void CTournament::InitTournament(std::vector<uint16_t>& teams, uint16_t myTeam) {
    if (m_pRuler) m_pRuler->InitTeams(teams, myTeam, static_cast<CL_TYPE>(m_nType));
}

// Answers 0 in every case, so the result says nothing about whether a save was made or succeeded.
int CTournament::AutoSaveTournament() {
    if (m_pRuler && m_pRuler->GetAutoSave()) SaveTournament();
    return 0;
}

// Only the exact value 1 counts as saved; a type without a flag answers false.
bool CTournament::HasSaved(CL_TYPE type) const {
    return type >= 0 && type < static_cast<int>(m_SavedFlags.size()) && m_SavedFlags[type].m_bSaved == 1;
}

// Changes the flag in memory only; nothing is written to the save file here.
void CTournament::ClearSaved(CL_TYPE type) {
    if (type >= 0 && type < static_cast<int>(m_SavedFlags.size())) m_SavedFlags[type].m_bSaved = 0;
}

bool CTournament::HasTrophy(CL_TYPE type) const { return GetTrophyInfo(type).m_bWon != 0; }

STrophyInfo CTournament::GetTrophyInfo(CL_TYPE type) const {
    if (type < 0 || type >= static_cast<int>(m_Trophies.size())) return STrophyInfo{0, 0, 0, 0};
    return m_Trophies[type];
}

// The won flag is set on the local copy, so a caller need not fill it in.
void CTournament::SetTrophy(CL_TYPE type, STrophyInfo info) {
    if (type < 0 || type >= static_cast<int>(m_Trophies.size())) return;
    info.m_bWon = 1;
    m_Trophies[type] = info;
}

// The ruler's own choice comes first, with -1 meaning it has none. Otherwise the type decides:
// type 13 gives ball 3, and types above 14, which include the careers, give 0.
int CTournament::GetBallType() const {
    if (m_pRuler) {
        int ball = m_pRuler->GetBallType();
        if (ball != -1) return ball;
    }
    switch (m_nType) {
        case 0: return 9;
        case 1: return 1;
        case 3: return 2;
        case 4:
        case 7:
        case 13: return 3;
        case 5:
        case 10: return 5;
        case 6:
        case 9:
        case 11: return 4;
        case 2:
        case 8:
        case 12:
        case 14: return 6;
        default: return 0;
    }
}

// --- IDataBase ---

void CTournament::GetTeamPlayIDs(int team, std::vector<uint16_t>& out) {
    // Players are appended to whatever the list already holds, so a caller who wants one squad
    // passes an empty list.
    if (team < 0 || team >= static_cast<int>(m_TeamPlayers.size())) return;
    for (uint16_t id : m_TeamPlayers[team])
        if (id != NO_ID) out.push_back(id);
}

// Never answers null. Ids below the size of the base list are looked up there first, the hero's id
// goes to his career, and the next id, HERO_ID + 1, is entry 0 of the unlock block.
CPlayerInfo* CTournament::GetPlayerInfo(uint16_t id) {
    if (id < m_Players.size()) return &m_Players[id];
    // The hero's own record belongs to his career; ids past him address the unlock block.
    if (id == HERO_ID)
        if (CBecomeLegend* career = GetBecomeLegend()) return career->GetHero().GetPlayerInfo();
    if (id > HERO_ID && id - HERO_ID - 1u < m_UnlockPlayers.size()) return &m_UnlockPlayers[id - HERO_ID - 1];
    static CPlayerInfo s_Blank;
    // One blank record serves every unknown id and is wiped on each such call: a pointer to it
    // must not be kept, and edits made through it are lost.
    std::memset(&s_Blank, 0, sizeof s_Blank);
    s_Blank.SetID(id);
    return &s_Blank;
}

STeamExDatabase* CTournament::GetTeamInfo(uint8_t team) {
    if (team < m_Teams.size()) return &m_Teams[team];
    // Unlock teams are numbered on from the base teams, so team TEAM_COUNT is entry 0 of their
    // list.
    if (team >= TEAM_COUNT && team - TEAM_COUNT < static_cast<int>(m_UnlockTeams.size()))
        return &m_UnlockTeams[team - TEAM_COUNT];
    static STeamExDatabase s_Blank;
    std::memset(&s_Blank, 0, sizeof s_Blank);
    // The edited flag stays 0, so FillTeamDataBase reads the formation from the zeroed record and
    // not this 255.
    s_Blank.m_nCustomFormation = 255;
    return &s_Blank;
}

void CTournament::LoadTeamInfo(int team, _TeamDataBase* info) {
    // Without the upper bound the cast below would wrap: team 256 would be read as team 0.
    if (!info || team < 0 || team > 255) return;
    FillTeamDataBase(*GetTeamInfo(static_cast<uint8_t>(team)), team, info);
}

void CTournament::FillTeamDataBase(const STeamExDatabase& t, int team, _TeamDataBase* info) {
    const SDbTeamRecord& r = t.m_Record;
    info->m_nFlagIndex = static_cast<uint8_t>(team + 1);
    info->m_nTeamID = team;
    info->m_nTeamID2 = team;
    // Each byte packs two attributes, the lower-numbered one in the high four bits: 0x5A in
    // m_nAttr13 gives attribute 1 = 5 and attribute 3 = 10.
    info->m_nAttr1 = r.m_nAttr13 >> 4;
    info->m_nAttr2 = r.m_nAttr24 >> 4;
    info->m_nAttr3 = r.m_nAttr13 & 15;
    info->m_nAttr4 = r.m_nAttr24 & 15;
    info->m_nFormation = t.m_bFormationEdited ? t.m_nCustomFormation : r.m_nFormation;
    std::memcpy(info->m_nRatings, r.m_nRatings, sizeof info->m_nRatings);
    info->m_nAttr5 = r.m_nAttr56 >> 4;
    info->m_nAttr6 = r.m_nAttr56 & 15;
    // An unedited strategy is not written at all, so the field keeps what the caller put there
    // before the call.
    if (t.m_bStrategyEdited) info->m_nStrategy = t.m_nCustomStrategy;
    info->m_bCustomName = t.m_bCustomName;
    info->m_bCustomAbbr = t.m_bCustomAbbr;
    info->m_nSquadCount = t.m_nSquadCount;
}

void CTournament::LoadPlayerDataBase(int id, _PlayerDataBase* info) {
    if (!info || id < 0 || id > 0xFFFF) return;
    // The single-player career fills its hero's record itself.
    CBecomeLegend* career = id == HERO_ID ? GetBecomeLegend() : nullptr;
    // Outside the single-player career the hero's id takes the general way like any other.
    if (career)
        career->GetHero().FillPlayerDataBase(info);
    else
        FillPlayerDataBase(*GetPlayerInfo(static_cast<uint16_t>(id)), id, info);
}

void CTournament::FillPlayerDataBase(const CPlayerInfo& p, int id, _PlayerDataBase* info) {
    const SDbPlayerRecord& r = p.m_Record;
    // The team here is the one whose default squad holds the id, as ResetTeamPlayerInfo numbers
    // them, so a transfer does not change it.
    info->m_nTeam = static_cast<uint8_t>(id / DEFAULT_SQUAD);
    info->m_nPlayerID = static_cast<uint16_t>(id);
    const char* name = p.m_bCustomName ? p.m_szCustomName : p.m_szName;
    std::memset(info->m_szName, 0, sizeof info->m_szName);
    // The bound covers a stored name that fills its field without a terminator; the zeros set just
    // before end the copy.
    std::memcpy(info->m_szName, name, strnlen(name, NAME_MAX));
    std::memcpy(info->m_szShort, r.m_szShort, sizeof info->m_szShort);
    info->m_szShort[3] = 0;
    std::memcpy(info->m_nAbilities, r.m_Abilities, 9);
    // Three two-bit abilities share one byte, from the top bits down: 0xB4 gives 2, 3 and 1. The
    // lowest two bits are not read here.
    info->m_nAbilities[9] = (r.m_nRatings3 >> 6) & 3;
    info->m_nAbilities[10] = (r.m_nRatings3 >> 4) & 3;
    info->m_nAbilities[11] = (r.m_nRatings3 >> 2) & 3;
    info->m_nAbilities[12] = r.m_Abilities2[0];
    info->m_nAbilities[13] = r.m_Abilities2[1];
    int year = static_cast<int>(r.GetBirthYear());
    // Age in 2010 with a cut before October; the day plays no part. Born in September 1985 gives
    // 25, in October 1985 gives 24.
    int age = 2010 - year - (r.GetBirthMonth() >= 10 ? 1 : 0);
    int team = id / DEFAULT_SQUAD;
    if (team >= 60 && team <= 68) age = 28;  // the special teams play at one age
    info->m_nAge = static_cast<uint8_t>(age);
    info->m_nBirthYear = static_cast<uint16_t>(year);
    info->m_nBirthMonth = static_cast<uint8_t>(r.GetBirthMonth());
    info->m_nBirthDay = static_cast<uint8_t>(r.GetBirthDay());
    info->m_nPosFlags = r.GetPosFlags();
    // Here the low four bits come first, the reverse of the team attributes: 0x73 gives value 1 =
    // 3 and value 2 = 7.
    info->m_nValue1 = r.m_nValues & 15;
    info->m_nValue2 = r.m_nValues >> 4;
    // Bit i becomes skill i as 0 or 1, so 0x05 sets skills 0 and 2.
    for (int i = 0; i < 8; ++i) info->m_nSkills[i] = (r.m_nSkills >> i) & 1;
    info->m_nFlag = r.m_nFlag & 1;
}
