// The single-player career's state in its save slot (the last slot, which runs to the end of the file).
// Integers are big-endian; records keep their bytes (little-endian). In this order:
//
//   bytes  field
//   1      league type of the hero's club (6 to 13)
//   8      today: int week (little-endian), day byte, 3 zero bytes
//   8      the call-up date, the same form
//   2      my club (the hero's club this season)
//   2      the national team
//   1 x 7  grade-B flag (0), match length, difficulty, ball (-1 for none), auto-save, the club's and the
//          national team's rated matches this season
//   4 x 2  the hero's ratings this season at his club and with his national team (ints, tenths)
//   ...    the league, the league cup, the champions cup, the world cup and the friendlies, each in the
//          ruler state form
//   ...    the club's and the national team's season lines: each a count (int), then 13-byte lines
//   372    the hero (below)
//   40     reserved, kept as read
//   4      the matches the hero took the field in (int)
//   1      the season, 0 to 19
//   960    the club's season records: 20 x 48 bytes (TeamSortItemEx), unused ones with team -1
//   960    the national team's season records, the same form
//   760    the hero's club records: 20 x 38 bytes (BaLHeroStatistic), unused ones with club -1
//   760    the hero's national records, the same form
//   6760   the club's lines of each of 20 seasons: 26 x 13 bytes each, unused ones with player 0xFFFF
//   6760   the national team's lines of each of 20 seasons, the same form
//   1      the world cup's reached-the-final flag (derived again on loading)
//   1 x 5  flags: grow fast, goal-and-assist boost, man of the match, spare, manual substitution banned
//   1      the career is over (after its twentieth season)
//
// The hero (372 bytes):
//
//   at   bytes  field
//   0    16     name, padded with zero bytes (16 characters at most)
//   16   1 x 6  nation, height (cm), weight (kg), age, item 2 (foot), item 3
//   22   4      position flag (int, one detailed-position bit)
//   26   1 x 4  hair colour, hair style, skin, shoes
//   30   14     match abilities 1 to 14
//   44   8      extra abilities (a14 to a21)
//   52   22     abilities a0 to a21 (0 to 99)
//   74   88     growth toward the next level of each ability (22 ints, 0 to 99)
//   162  7 x 3  special skills: the match record's flags, owned, new this season (0 or 1)
//   183  1 x 3  the team group of his first league, spare, his club
//   186  4      his slot in the club's squad (int)
//   190  4      reserved (int)
//   194  4      the starter's slot he takes in the first eleven (int)
//   198  1 x 3  national team, his slot in its squad, called up (0 or 1)
//   201  4 x 5  growth points, form (tenths), matches at his club, their average rating (tenths), its sum
//   221  80     reserved, kept as read
//   301  1 x 3  flags: transfer done, a club starter displaced, a national starter displaced
//   304  68     his database record (CPlayerInfo), id 5229
//
// A stored state is outside data: it is read whole and checked before it replaces what the career
// holds.
#include <cstring>
#include <set>

#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/SaveVector.h"
#include "osp/Log.h"

using namespace DataBaseFormat;

namespace {

const PlayerGoalAssist kEmptyLine;
const TeamSortItemEx kEmptyRecord;
const BaLHeroStatistic kEmptyHeroRecord;

bool ValidLines(const std::vector<PlayerGoalAssist>& lines) {
    std::set<uint16_t> seen;
    for (const PlayerGoalAssist& l : lines)
        if (l.m_nPlayerID > HERO_ID || !seen.insert(l.m_nPlayerID).second || l.m_nScore > CMatchRuler::MAX_SCORE)
            return false;
    return true;
}

bool ValidDate(const MatchDate& d) { return d.m_nWeek >= 0 && d.m_nWeek < MatchDate::WEEKS && d.m_nDay <= 1; }

bool Flags(const uint8_t* flags, int n) {
    for (int i = 0; i < n; ++i)
        if (flags[i] > 1) return false;
    return true;
}

bool LoadInts(CStream& s, int* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!LoadInt(s, v[i])) return false;
    return true;
}

}  // namespace

// --- the hero ---

void CBecomeLegendPlayer::Save(CStream& s) {
    s.Write(m_szName, NAME_MAX);
    const uint8_t registration[6] = {m_nNationality, m_nHeight, m_nWeight, m_nAge, m_nItem2, m_nItem3};
    s.Write(registration, sizeof registration);
    s.WriteInt(m_nPosFlag);
    const uint8_t looks[4] = {m_nHairColour, m_nHairStyle, m_nSkin, m_nShoes};
    s.Write(looks, sizeof looks);
    s.Write(m_MatchAbilities, sizeof m_MatchAbilities);
    s.Write(m_ExtraAbilities, sizeof m_ExtraAbilities);
    s.Write(m_Abilities, sizeof m_Abilities);
    for (int g : m_Growth) s.WriteInt(g);
    s.Write(m_RecordSkills, SKILLS);
    s.Write(m_Skills, SKILLS);
    s.Write(m_NewSkills, SKILLS);
    const uint8_t places[3] = {m_nLeague, m_nSpare, m_nClub};
    s.Write(places, sizeof places);
    s.WriteInt(m_nClubSlot);
    s.WriteInt(m_nReserved);
    s.WriteInt(m_nStarterSlot);
    const uint8_t national[3] = {m_nNationalTeam, m_nNationalSlot, m_bNationalMember};
    s.Write(national, sizeof national);
    for (int v : {m_nGrowthPoints, m_nForm, m_nClubMatches, m_nAverageRating, m_nRatingSum}) s.WriteInt(v);
    s.Write(m_Reserved, RESERVED_BLOCK);
    const uint8_t flags[3] = {m_bTransferDone, m_bClubStarterDisplaced, m_bNationalStarterDisplaced};
    s.Write(flags, sizeof flags);
    s.Write(&m_Info, sizeof m_Info);
}

bool CBecomeLegendPlayer::Load(CStream& s) {
    CBecomeLegendPlayer h;
    uint8_t registration[6], looks[4], places[3], national[3], flags[3];
    int clubSlot = 0, figures[5] = {};
    bool read = LoadBytes(s, h.m_szName, NAME_MAX) && LoadBytes(s, registration, 6) && LoadInt(s, h.m_nPosFlag) &&
                LoadBytes(s, looks, 4) && LoadBytes(s, h.m_MatchAbilities, MATCH_ABILITIES) &&
                LoadBytes(s, h.m_ExtraAbilities, EXTRA_ABILITIES) && LoadBytes(s, h.m_Abilities, ABILITIES) &&
                LoadInts(s, h.m_Growth, ABILITIES) && LoadBytes(s, h.m_RecordSkills, SKILLS) &&
                LoadBytes(s, h.m_Skills, SKILLS) && LoadBytes(s, h.m_NewSkills, SKILLS) && LoadBytes(s, places, 3) &&
                LoadInt(s, clubSlot) && LoadInt(s, h.m_nReserved) && LoadInt(s, h.m_nStarterSlot) &&
                LoadBytes(s, national, 3) && LoadInts(s, figures, 5) && LoadBytes(s, h.m_Reserved, RESERVED_BLOCK) &&
                LoadBytes(s, flags, 3) && LoadBytes(s, &h.m_Info, sizeof h.m_Info);
    if (!read) return false;
    h.m_szName[NAME_MAX] = 0;
    h.m_nNationality = registration[0];
    h.m_nHeight = registration[1];
    h.m_nWeight = registration[2];
    h.m_nAge = registration[3];
    h.m_nItem2 = registration[4];
    h.m_nItem3 = registration[5];
    h.m_nHairColour = looks[0];
    h.m_nHairStyle = looks[1];
    h.m_nSkin = looks[2];
    h.m_nShoes = looks[3];
    h.m_nLeague = places[0];
    h.m_nSpare = places[1];
    h.m_nClub = places[2];
    h.m_nNationalTeam = national[0];
    h.m_nNationalSlot = national[1];
    h.m_bNationalMember = national[2];
    h.m_nGrowthPoints = figures[0];
    h.m_nForm = figures[1];
    h.m_nClubMatches = figures[2];
    h.m_nAverageRating = figures[3];
    h.m_nRatingSum = figures[4];
    h.m_bTransferDone = flags[0];
    h.m_bClubStarterDisplaced = flags[1];
    h.m_bNationalStarterDisplaced = flags[2];
    h.m_Info.BoundNames();

    // One position bit; levels and growth in range; flags 0 or 1; slots inside a squad; a club, a
    // league and a national team the career can hold; his own record.
    bool sound = h.m_nPosFlag > 0 && h.m_nPosFlag < 0x10000 && (h.m_nPosFlag & (h.m_nPosFlag - 1)) == 0 &&
                 clubSlot >= 0 && clubSlot < SQUAD_SLOTS && h.m_nStarterSlot >= 0 && h.m_nStarterSlot < SQUAD_SLOTS &&
                 h.m_nNationalSlot < SQUAD_SLOTS && h.m_nClub < TEAM_COUNT &&
                 h.m_nNationalTeam < CBecomeLegend::NATIONAL_TEAMS && h.m_nLeague >= TEAMGROUP_ENGLAND &&
                 h.m_nLeague <= TEAMGROUP_BRAZIL && Flags(h.m_RecordSkills, SKILLS) && Flags(h.m_Skills, SKILLS) &&
                 Flags(h.m_NewSkills, SKILLS) && Flags(national + 2, 1) && Flags(flags, 3) &&
                 h.m_Info.GetID() == HERO_ID && h.m_nGrowthPoints >= 0 && h.m_nClubMatches >= 0 && h.m_nRatingSum >= 0;
    for (int i = 0; i < ABILITIES; ++i)
        sound = sound && h.m_Abilities[i] <= ABILITY_MAX && h.m_Growth[i] >= 0 && h.m_Growth[i] < GROWTH_STEP;
    if (!sound) return false;
    // The slot as an int is the one kept.
    h.m_nClubSlot = static_cast<uint8_t>(clubSlot);
    *this = h;
    return true;
}

// --- the career ---

void CBecomeLegend::Save(CStream& s) {
    s.WriteByte(m_nLeagueType);
    s.Write(&m_Date, sizeof m_Date);
    s.Write(&m_CallUpDate, sizeof m_CallUpDate);
    s.WriteShortBE(m_nMyTeam);
    s.WriteShortBE(m_nNationalTeam);
    const uint8_t settings[7] = {static_cast<uint8_t>(m_bGradeB ? 1 : 0),
                                 m_nTimeType,
                                 m_nDifficult,
                                 static_cast<uint8_t>(m_nBallType),
                                 static_cast<uint8_t>(m_bAutoSave ? 1 : 0),
                                 m_nRatedMatches,
                                 m_nNationalRatedMatches};
    s.Write(settings, sizeof settings);
    s.WriteInt(m_YearRatingSum[0]);
    s.WriteInt(m_YearRatingSum[1]);
    m_pLeague->Save(s);
    m_pLeagueCup->Save(s);
    m_pChampion->Save(s);
    m_pCup->Save(s);
    m_pFriendly->Save(s);
    SaveVector(s, m_ClubLines, PlayerGoalAssist::STORED_SIZE);
    SaveVector(s, m_NationalLines, PlayerGoalAssist::STORED_SIZE);
    m_Hero.Save(s);
    s.Write(m_Reserved, sizeof m_Reserved);
    s.WriteInt(m_nMatchCount);
    s.WriteByte(m_nSeason);
    SaveVectorWithMaxLength<SEASONS>(s, m_ClubRecords, kEmptyRecord);
    SaveVectorWithMaxLength<SEASONS>(s, m_NationalRecords, kEmptyRecord);
    SaveVectorWithMaxLength<SEASONS>(s, m_ClubHero, kEmptyHeroRecord);
    SaveVectorWithMaxLength<SEASONS>(s, m_NationalHero, kEmptyHeroRecord);
    for (const std::vector<PlayerGoalAssist>& season : m_ClubYearPlayers)
        SaveVectorWithMaxLength<SQUAD_MAX>(s, season, kEmptyLine, PlayerGoalAssist::STORED_SIZE);
    for (const std::vector<PlayerGoalAssist>& season : m_NationalYearPlayers)
        SaveVectorWithMaxLength<SQUAD_MAX>(s, season, kEmptyLine, PlayerGoalAssist::STORED_SIZE);
    s.WriteByte(m_pCup->ReachedFinal() ? 1 : 0);
    const uint8_t flags[5] = {m_bGrowFast, m_bGoalAssistBoost, m_bManOfMatch, m_bSpareFlag, m_bManualSubBanned};
    s.Write(flags, sizeof flags);
    s.WriteByte(m_bCareerOver ? 1 : 0);
}

bool CBecomeLegend::Load(CStream& s) {
    uint8_t leagueType = 0, settings[7] = {}, season = 0, reachedFinal = 0, flags[5] = {}, over = 0;
    MatchDate date, callUp;
    uint16_t myTeam = 0, national = 0;
    int matches = 0, sums[2] = {};
    std::unique_ptr<CLeagueRuler> league(new CLeagueRuler());
    std::unique_ptr<CLeagueCupRuler> leagueCup(new CLeagueCupRuler());
    std::unique_ptr<CChampionRuler> champion(new CChampionRuler());
    std::unique_ptr<CCupRuler> cup(new CCupRuler());
    std::unique_ptr<CFriendlyRuler> friendly(new CFriendlyRuler());
    champion->SetMyTeamOptional(true);
    cup->SetHas3rd(true);
    std::vector<PlayerGoalAssist> clubLines, nationalLines;
    CBecomeLegendPlayer hero;
    uint8_t reserved[sizeof m_Reserved];
    std::vector<TeamSortItemEx> clubRecords, nationalRecords;
    std::vector<BaLHeroStatistic> clubHero, nationalHero;
    std::vector<std::vector<PlayerGoalAssist>> clubYears(SEASONS), nationalYears(SEASONS);
    bool read = LoadByte(s, leagueType) && LoadBytes(s, &date, sizeof date) && LoadBytes(s, &callUp, sizeof callUp) &&
                LoadShort(s, myTeam) && LoadShort(s, national) && LoadBytes(s, settings, sizeof settings) &&
                LoadInts(s, sums, 2) && league->Load(s) && leagueCup->Load(s) && champion->Load(s) && cup->Load(s) &&
                friendly->Load(s) && LoadVector(s, clubLines, SQUAD_MAX, PlayerGoalAssist::STORED_SIZE) &&
                LoadVector(s, nationalLines, SQUAD_MAX, PlayerGoalAssist::STORED_SIZE) && hero.Load(s) &&
                LoadBytes(s, reserved, sizeof reserved) && LoadInt(s, matches) && LoadByte(s, season) &&
                LoadVectorWithMaxLength<SEASONS>(s, clubRecords, kEmptyRecord.m_nTeamID) &&
                LoadVectorWithMaxLength<SEASONS>(s, nationalRecords, kEmptyRecord.m_nTeamID) &&
                LoadVectorWithMaxLength<SEASONS>(s, clubHero, -1) &&
                LoadVectorWithMaxLength<SEASONS>(s, nationalHero, -1);
    for (std::vector<PlayerGoalAssist>& y : clubYears)
        read = read && LoadVectorWithMaxLength<SQUAD_MAX>(s, y, kEmptyLine.m_nPlayerID, PlayerGoalAssist::STORED_SIZE);
    for (std::vector<PlayerGoalAssist>& y : nationalYears)
        read = read && LoadVectorWithMaxLength<SQUAD_MAX>(s, y, kEmptyLine.m_nPlayerID, PlayerGoalAssist::STORED_SIZE);
    read = read && LoadByte(s, reachedFinal) && LoadBytes(s, flags, sizeof flags) && LoadByte(s, over);

    signed char ballType = static_cast<signed char>(settings[3]);
    bool sound = read && leagueType >= CL_LEAGUE_ENGLAND && leagueType <= CL_LEAGUE_BRAZIL && myTeam < TEAM_COUNT &&
                 GetLeagueTypeFromeId(myTeam) == leagueType && national < NATIONAL_TEAMS && ValidDate(date) &&
                 ValidDate(callUp) && settings[0] <= 1 && settings[1] < MATCHLENGTH_COUNT &&
                 settings[2] < MATCH_DIFFICULTY_COUNT && ballType >= -1 && ballType < CMatchRuler::BALL_COUNT &&
                 settings[4] <= 1 && season < SEASONS && reachedFinal <= 1 && Flags(flags, 5) && over <= 1 &&
                 matches >= 0 && sums[0] >= 0 && sums[1] >= 0;
    // The five competitions are this season's: the club's league of twenty and cups, the national
    // team's world cup and friendlies.
    sound = sound && league->GetCLType() == leagueType && league->GetMyTeamId() == myTeam &&
            league->GetTeamSorted().size() == LEAGUE_TEAMS && league->GetTotalRound() > 0 &&
            leagueCup->GetMyTeamId() == myTeam && champion->GetMyTeamId() == myTeam &&
            cup->GetCLType() == CL_WORLD_CUP && cup->GetMyTeamId() == national && friendly->GetMyTeamId() == national;
    // The hero plays for these teams (his club may be the next season's after a transfer).
    sound = sound && hero.m_nNationalTeam == national && GetTeamGroupFormId(hero.m_nClub) != TEAMGROUP_OTHER_CLUBS;
    // One record of each kind a season played, this season's of my club and my national team.
    size_t seasons = static_cast<size_t>(season) + 1;
    sound = sound && ValidLines(clubLines) && ValidLines(nationalLines) && clubRecords.size() == seasons &&
            nationalRecords.size() == seasons && clubHero.size() == seasons && nationalHero.size() == seasons;
    for (const std::vector<PlayerGoalAssist>& y : clubYears) sound = sound && ValidLines(y);
    for (const std::vector<PlayerGoalAssist>& y : nationalYears) sound = sound && ValidLines(y);
    for (size_t i = 0; sound && i < seasons; ++i)
        sound = clubRecords[i].m_nTeamID >= 0 && clubRecords[i].m_nTeamID < TEAM_COUNT &&
                nationalRecords[i].m_nTeamID == national && clubHero[i].m_nLevel == BaLHeroStatistic::LEVEL_CLUB &&
                nationalHero[i].m_nLevel == BaLHeroStatistic::LEVEL_NATIONAL;
    sound = sound && clubRecords.back().m_nTeamID == myTeam;
    if (!sound) {
        AppLogException("single-player career state is not sound; refused");
        return false;
    }

    m_nLeagueType = leagueType;
    date.m_Padding[0] = date.m_Padding[1] = date.m_Padding[2] = 0;
    callUp.m_Padding[0] = callUp.m_Padding[1] = callUp.m_Padding[2] = 0;
    m_Date = date;
    m_CallUpDate = callUp;
    m_nMyTeam = myTeam;
    m_nNationalTeam = national;
    // The single-player career plays on calendar A.
    SetGradeB(false);
    m_nTimeType = settings[1];
    m_nDifficult = settings[2];
    m_nBallType = ballType;
    m_bAutoSave = settings[4] == 1;
    m_nRatedMatches = settings[5];
    m_nNationalRatedMatches = settings[6];
    m_YearRatingSum[0] = sums[0];
    m_YearRatingSum[1] = sums[1];
    m_pLeague.swap(league);
    m_pLeagueCup.swap(leagueCup);
    m_pChampion.swap(champion);
    m_pCup.swap(cup);
    m_pFriendly.swap(friendly);
    m_ClubLines.swap(clubLines);
    m_NationalLines.swap(nationalLines);
    m_Hero = hero;
    std::memcpy(m_Reserved, reserved, sizeof m_Reserved);
    m_nMatchCount = matches;
    m_nSeason = season;
    m_ClubRecords.swap(clubRecords);
    m_NationalRecords.swap(nationalRecords);
    m_ClubHero.swap(clubHero);
    m_NationalHero.swap(nationalHero);
    m_ClubYearPlayers.swap(clubYears);
    m_NationalYearPlayers.swap(nationalYears);
    m_bGrowFast = flags[0] == 1;
    m_bGoalAssistBoost = flags[1] == 1;
    m_bManOfMatch = flags[2] == 1;
    m_bSpareFlag = flags[3] == 1;
    m_bManualSubBanned = flags[4] == 1;
    m_bCareerOver = over == 1;
    return true;
}
