// The single-player career's hero (player id 5229): what the user chose when he created him (name,
// nation, build, position, looks), his 22 abilities with their growth, his special skills, his clubs'
// and national team's places and the figures that follow his matches (growth points, form, average
// rating), and the 68-byte database record the career answers for him. Owned by the career
// (CBecomeLegend); the creation, growth and transfer screens change him, the match set-up reads him.
// Lives as long as the career.
#pragma once
#include <cstdint>

#include "game/ai/CupAndLeague/ISerialable.h"
#include "game/ai/CupAndLeague/PlayerInfo.h"

struct _PlayerDataBase;

class CBecomeLegendPlayer : public ISerialable {
public:
    enum {
        ABILITIES = 22,
        SKILLS = 7,  // special skills 0 to 6
        MATCH_ABILITIES = 14,
        EXTRA_ABILITIES = 8,  // a14 to a21
        TABLE_ROWS = 13,      // the hero tables' rows by position
        ABILITY_MAX = 99,
        GROWTH_STEP = 100,  // growth counted up to an ability level
        START_AGE = 16,
        RESERVED_BLOCK = 80,
        RESERVED_FILL = 208,  // the reserved block's bytes at registration
        // The hero's birth date in his match record; his age is his own.
        BIRTH_YEAR = 1960,
        BIRTH_MONTH = 9,
        BIRTH_DAY = 29,
        STORED_SIZE = 372,  // Save's bytes (BecomeLegend_Save.cpp)
    };
    // The ability array's places that feed the match abilities 1 to 8 (ability 9 stays 0).
    static const uint8_t s_MatchAbilitySource[8];

    CBecomeLegendPlayer();

    // ISerialable: the hero's block of the career's state. Load refuses values out of their ranges and
    // then keeps the hero as he was.
    void Save(CStream& s) override;
    bool Load(CStream& s) override;

    // --- registration (the creation screens) ---
    // At most 16 characters are kept, always terminated.
    void RegistPlayerName(const char* name);
    // The nation is also his national team; his place in its squad is 1 until he is inserted, and he is
    // not called up.
    void RegistPlayerNation(uint8_t nation);
    // Height, weight, the two further items, the position (as a bit number), hair colour, hair style,
    // skin and shoes. Age 16; the counters, the reserved block, the three flags and every skill flag are
    // cleared; the database record is made anew with his name and position.
    void RegistPlayerOtherInfo(uint8_t height, uint8_t weight, uint8_t item2, uint8_t item3, uint8_t positionBit,
                               uint8_t hairColour, uint8_t hairStyle, uint8_t skin, uint8_t shoes);

    // --- abilities and skills ---
    // The array into the match abilities: 1 to 8 are a0, a1, a12, a10, a7, a2, a9, a13, and the 8 extra
    // bytes are a14 to a21.
    void AssignAbilityFromArray();
    // The owned skills into the record's skill flags; the new-this-season flags cleared.
    void AssignSPFromArray();
    void ClearNewSPArray();
    void JoinNationalTeam() { m_bNationalMember = 1; }
    // A position flag to the row of the hero tables: 0x2 to 1, 0x4 to 2, 0x10 to 3, 0x20 to 4, 0x40 to
    // 5, 0x80 to 6, 0x100 to 7, 0x200 to 8, 0x1000 to 9, 0x400 to 10, 0x800 to 11, 0x2000 to 12, any
    // other flag to 0.
    static int ConvertPosInDifferentTable(int flag);
    int GetTableRow() const { return ConvertPosInDifferentTable(m_nPosFlag); }

    // The match record the database answers for player 5229: his club, his age, his build and looks,
    // the match abilities and skills, and his name.
    void FillPlayerDataBase(_PlayerDataBase* info) const;
    // The database record, with his club and id.
    CPlayerInfo* GetPlayerInfo() { return &m_Info; }
    const char* GetName() const { return m_szName; }
    // A new season: one year older.
    void GrowOlder() { ++m_nAge; }
    // What a new club clears: the growth points, form, club matches, average rating and its sum.
    void ClearClubFigures();

    // Members, in the order of the hero. Registration:
    char m_szName[DataBaseFormat::NAME_MAX + 1];  // always terminated
    uint8_t m_nNationality = 0;
    uint8_t m_nHeight = 0;  // cm
    uint8_t m_nWeight = 0;  // kg
    uint8_t m_nAge = START_AGE;
    uint8_t m_nItem2 = 0;  // the foot: 0 right, 1 left, 2 both
    uint8_t m_nItem3 = 0;
    int m_nPosFlag = 0;         // one detailed-position bit
    uint8_t m_nHairColour = 0;  // 0 to 3
    uint8_t m_nHairStyle = 0;   // 0 to 3
    uint8_t m_nSkin = 0;        // 0 to 2
    uint8_t m_nShoes = 0;       // 0 to 4, the boot style of his match
    // Abilities: the match's 14 (1 to 9 from the array, 10 to 14 his looks and build), the 8 extra ones,
    // the 22 levels and their growth toward the next level (0 to 99).
    uint8_t m_MatchAbilities[MATCH_ABILITIES] = {};
    uint8_t m_ExtraAbilities[EXTRA_ABILITIES] = {};
    uint8_t m_Abilities[ABILITIES] = {};
    int m_Growth[ABILITIES] = {};
    // Special skills: the flags his match record shows, those he owns, those new this season.
    uint8_t m_RecordSkills[SKILLS] = {};
    uint8_t m_Skills[SKILLS] = {};
    uint8_t m_NewSkills[SKILLS] = {};
    // Places.
    uint8_t m_nLeague = 0;  // the team group chosen at the start
    uint8_t m_nSpare = 0;
    uint8_t m_nClub = 0xFF;
    uint8_t m_nClubSlot = 0;  // his slot in the club's squad
    int m_nReserved = 0;
    int m_nStarterSlot = 0;  // the starter's slot he takes when he joins the first eleven
    uint8_t m_nNationalTeam = 0xFF;
    uint8_t m_nNationalSlot = 1;  // his slot in the national squad
    uint8_t m_bNationalMember = 0;
    // Figures of his matches: growth points to spend, form (tenths of a rating), his rated matches at
    // his club, their average rating (tenths) and its sum.
    int m_nGrowthPoints = 0;
    int m_nForm = 0;
    int m_nClubMatches = 0;
    int m_nAverageRating = 0;
    int m_nRatingSum = 0;
    uint8_t m_Reserved[RESERVED_BLOCK];
    uint8_t m_bTransferDone = 0;
    uint8_t m_bClubStarterDisplaced = 0;  // he took a club starter's slot
    uint8_t m_bNationalStarterDisplaced = 0;
    CPlayerInfo m_Info;  // the database record of player 5229
};
