// The hero: registration, abilities and skills, his match record, and his block of the career's state.
#include "game/ai/CupAndLeague/BecomeLegendPlayer.h"

#include <cstring>

#include "game/ai/CupAndLeague/SaveVector.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "system/Stream.h"

using namespace DataBaseFormat;

// Holds the hero's working values and stages them for the match. AssignAbilityFromArray and
// AssignSPFromArray copy abilities and owned skills into match copies, and FillPlayerDataBase
// reads just those copies, so a change stays out of the match record until the matching assign
// method runs. At creation the name must be registered before RegistPlayerOtherInfo, which copies
// it into the database record.
const uint8_t CBecomeLegendPlayer::s_MatchAbilitySource[8] = {0, 1, 12, 10, 7, 2, 9, 13};

namespace {

// The match abilities' places: 1 to 9 from the array, 10 to 14 from his looks and build.
enum { MATCH_ABILITY_9 = 8, MATCH_SKIN = 9, MATCH_HAIR_COLOUR = 10, MATCH_HAIR_STYLE = 11, MATCH_HEIGHT = 12 };

}  // namespace

CBecomeLegendPlayer::CBecomeLegendPlayer() {
    std::memset(m_szName, 0, sizeof m_szName);
    // The header gives the name and this block no initial values, and Save writes both in full, so
    // they are filled here.
    std::memset(m_Reserved, RESERVED_FILL, sizeof m_Reserved);
    std::memset(&m_Info, 0, sizeof m_Info);
    m_Info.SetID(HERO_ID);
}

// --- registration ---

void CBecomeLegendPlayer::RegistPlayerName(const char* name) {
    std::memset(m_szName, 0, sizeof m_szName);
    // A null name leaves the name empty. At most NAME_MAX bytes are copied, so the array's last
    // byte keeps the zero that ends the string.
    if (name) std::memcpy(m_szName, name, strnlen(name, NAME_MAX));
}

void CBecomeLegendPlayer::RegistPlayerNation(uint8_t nation) {
    m_nNationality = nation;
    m_nNationalTeam = nation;
    m_nNationalSlot = 1;
    m_bNationalMember = 0;
}

void CBecomeLegendPlayer::RegistPlayerOtherInfo(uint8_t height, uint8_t weight, uint8_t item2, uint8_t item3,
                                                uint8_t positionBit, uint8_t hairColour, uint8_t hairStyle,
                                                uint8_t skin, uint8_t shoes) {
    m_nHeight = height;
    m_nWeight = weight;
    m_nItem2 = item2;
    m_nItem3 = item3;
    m_nAge = START_AGE;
    // A bit past the 16-bit position flags would name no position.
    m_nPosFlag = positionBit < 16 ? 1 << positionBit : 0;
    m_nHairColour = hairColour;
    m_nHairStyle = hairStyle;
    m_nSkin = skin;
    m_nShoes = shoes;
    // These five places are set from his build here, and AssignAbilityFromArray stops short of
    // them, so later growth leaves them alone.
    m_MatchAbilities[MATCH_SKIN] = skin;
    m_MatchAbilities[MATCH_HAIR_COLOUR] = hairColour;
    m_MatchAbilities[MATCH_HAIR_STYLE] = hairStyle;
    m_MatchAbilities[MATCH_HEIGHT] = height;
    m_MatchAbilities[MATCH_HEIGHT + 1] = weight;
    ClearClubFigures();
    std::memset(m_Reserved, RESERVED_FILL, sizeof m_Reserved);
    m_bTransferDone = m_bClubStarterDisplaced = m_bNationalStarterDisplaced = 0;
    std::memset(m_RecordSkills, 0, sizeof m_RecordSkills);
    std::memset(m_Skills, 0, sizeof m_Skills);
    std::memset(m_NewSkills, 0, sizeof m_NewSkills);
    // His database record: the name (terminated), no custom name, his position.
    std::memset(&m_Info, 0, sizeof m_Info);
    // The clearing above also wiped the id, and Load refuses a hero whose record has another one.
    m_Info.SetID(HERO_ID);
    m_Info.m_nTeamID = m_nClub;
    std::memcpy(m_Info.m_szName, m_szName, NAME_MAX);
    SetU16LE(m_Info.m_Record.m_PosFlags, static_cast<unsigned>(m_nPosFlag));
}

void CBecomeLegendPlayer::ClearClubFigures() {
    m_nGrowthPoints = 0;
    m_nForm = 0;
    // A zero count makes SetHeroMatchValue take the next rating as the form outright: a first 70
    // gives 70, where blending with the cleared form would give (3 * 0 + 70) / 4 = 17.
    m_nClubMatches = 0;
    m_nAverageRating = 0;
    // The average's sum goes with its count.
    m_nRatingSum = 0;
}

// --- abilities and skills ---

void CBecomeLegendPlayer::AssignAbilityFromArray() {
    // For example, i = 2 reads source 12, so the third match ability is a12.
    for (int i = 0; i < 8; ++i) m_MatchAbilities[i] = m_Abilities[s_MatchAbilitySource[i]];
    m_MatchAbilities[MATCH_ABILITY_9] = 0;
    for (int i = 0; i < EXTRA_ABILITIES; ++i) m_ExtraAbilities[i] = m_Abilities[14 + i];
}

void CBecomeLegendPlayer::AssignSPFromArray() { std::memcpy(m_RecordSkills, m_Skills, sizeof m_RecordSkills); }

void CBecomeLegendPlayer::ClearNewSPArray() { std::memset(m_NewSkills, 0, sizeof m_NewSkills); }

// Rows don't follow bit order: bit 12 (0x1000) gives row 9, but bit 10 (0x400) gives row 10. Zero
// or several bits together fall to row 0, so the result always fits the 13-row tables.
int CBecomeLegendPlayer::ConvertPosInDifferentTable(int flag) {
    switch (flag) {
        case 0x2: return 1;
        case 0x4: return 2;
        case 0x10: return 3;
        case 0x20: return 4;
        case 0x40: return 5;
        case 0x80: return 6;
        case 0x100: return 7;
        case 0x200: return 8;
        case 0x1000: return 9;
        case 0x400: return 10;
        case 0x800: return 11;
        case 0x2000: return 12;
        default: return 0;
    }
}

// --- his match record ---

void CBecomeLegendPlayer::FillPlayerDataBase(_PlayerDataBase* info) const {
    if (!info) return;
    info->m_nTeam = m_nClub;
    info->m_nPlayerID = HERO_ID;
    std::memset(info->m_szName, 0, sizeof info->m_szName);
    std::memcpy(info->m_szName, m_szName, NAME_MAX);
    std::memset(info->m_szShort, 0, sizeof info->m_szShort);
    std::memcpy(info->m_nAbilities, m_MatchAbilities, sizeof info->m_nAbilities);
    info->m_nAge = m_nAge;
    info->m_nBirthYear = BIRTH_YEAR;
    info->m_nBirthMonth = BIRTH_MONTH;
    info->m_nBirthDay = BIRTH_DAY;
    info->m_nPosFlags = static_cast<uint16_t>(m_nPosFlag);
    info->m_nValue1 = m_nItem2;
    info->m_nValue2 = m_nItem3;
    // Flags 1 to 3 and 5 to 8 are his seven skills; flag 4 is none of them and stays clear.
    for (int i = 0; i < SKILLS; ++i) info->m_nSkills[i < 3 ? i : i + 1] = m_RecordSkills[i] ? 1 : 0;
    // The loop jumps from index 2 to 4, so without this line the caller's old value would remain
    // here.
    info->m_nSkills[3] = 0;
    info->m_nFlag = 0;
}
