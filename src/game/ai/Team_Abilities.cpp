// The abilities of the squad members: nine base values taken from the database record in the order
// the match reads them, and fourteen derived in floating point, every value kept within 1..99.
#include "game/ai/Team.h"

namespace {

// The record's ability (1-based in the file's order) behind each base value b0..b8.
const int kBaseFromRecord[CTeam::BASE_ABILITY_COUNT] = {0, 3, 4, 5, 6, 1, 2, 7, 8};
// The base values that the raise and the injury act on, and those a player out of position loses.
const int kRaised[8] = {0, 3, 8, 7, 5, 1, 2, 4};
const int kOutOfPosition[4] = {0, 5, 3, 7};

// Adding a half and truncating gives the nearest whole number from zero up. A negative input
// drifts towards zero (-3.2 gives -2), but the caller's clamp turns it into 1 anyway.
int Round(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace

// Works on int so that a sum or difference outside the uint8_t range is brought back before the
// caller narrows it.
int CTeam::ClampPlyStat(int value, int low, int high) {
    if (low == high) return high;
    return value < low ? low : value > high ? high : value;
}

// Starts the whole squad afresh from the record, which drops earlier raises, reductions and
// injuries.
void CTeam::BackupPlayerAbility() {
    for (int m = 0; m < SQUAD_SIZE; ++m) {
        for (int k = 0; k < BASE_ABILITY_COUNT; ++k)
            m_Ability[m][k] =
                static_cast<uint8_t>(ClampPlyStat(m_PlayerDataBase[m].m_nAbilities[kBaseFromRecord[k]], 1, 99));
        CalculatePlayerExtraAbility(m);
    }
}

// Reads the nine base values and overwrites the fourteen after them, so it has to run again after
// every change to a base value.
void CTeam::CalculatePlayerExtraAbility(int member) {
    if (member < 0 || member >= SQUAD_SIZE) return;
    uint8_t* a = m_Ability[member];
    const _PlayerDataBase& r = m_PlayerDataBase[member];
    float b[BASE_ABILITY_COUNT];
    // The copies are floats so that divisions such as b[4] / 6 keep their fraction.
    for (int k = 0; k < BASE_ABILITY_COUNT; ++k) b[k] = a[k];
    float M = b[0] > b[5] ? b[0] : b[5];
    float H = r.m_nAbilities[12], W = r.m_nAbilities[13], A = r.m_nAge;
    bool keeper = (r.m_nPosFlags & 1) != 0;
    // A keeper has two of the derived values halved, anyone else the last three. With b[5] = 80
    // and b[4] = 70 the last one is 76 for a keeper and 38 for the others.
    float keeperHalf = keeper ? 0.5f : 1.0f, outfieldHalf = keeper ? 1.0f : 0.5f;
    const float d[14] = {
        0.75f * b[3] + 0.25f * M,
        ((H - 150) * 2.2f + M + b[1]) / 3,
        0.5f * b[3] + 0.25f * b[0] + 0.25f * b[4],
        (150 - W + b[2] + b[4]) / 3,
        (H - W - 20 + 3 * b[1]) / 4,
        (3 * b[0] + 2 * b[3] + b[1]) / 6,
        2 * b[1] / 3 + b[2] / 3,
        0.8f * b[7] + 0.5f * A,
        6 * b[3] / 7 + 10,
        (b[2] / 3 + 0.5f * b[5] + b[4] / 6) * keeperHalf,
        (2 * b[5] / 3 + b[2] / 3) * keeperHalf,
        (b[4] / 3 + 0.5f * b[5] + (H - 150) / 6) * outfieldHalf,
        (0.6f * b[5] + 0.2f * b[2] + 0.2f * b[4]) * outfieldHalf,
        (0.6f * b[5] + 0.4f * b[4]) * outfieldHalf,
    };
    for (int k = 0; k < 14; ++k) a[BASE_ABILITY_COUNT + k] = static_cast<uint8_t>(ClampPlyStat(Round(d[k]), 1, 99));
}

// Changes add up until the base values are read from the record again. Clipping loses the excess:
// 97 raised by 5 is 99, and lowering it by 5 then gives 94.
void CTeam::IncPlayerAbility(int member, int amount) {
    if (member < 0 || member >= SQUAD_SIZE) return;
    for (int k : kRaised)
        m_Ability[member][k] = static_cast<uint8_t>(ClampPlyStat(m_Ability[member][k] + amount, 1, 99));
    CalculatePlayerExtraAbility(member);
}

// Not idempotent: a second call takes another 6 points.
void CTeam::PositionReducePlayerAbility(int member) {
    if (member < 0 || member >= SQUAD_SIZE) return;
    for (int k : kOutOfPosition)
        m_Ability[member][k] = static_cast<uint8_t>(ClampPlyStat(m_Ability[member][k] - 6, 1, 99));
    CalculatePlayerExtraAbility(member);
}

// Takes a slot, not a squad member. The division drops the fraction, so 75 becomes 37, and a 1
// stays 1 through the clamp.
void CTeam::SetInjuryPlayerAbility(int slot) {
    int member = GetSquadMember(slot);
    if (member < 0) return;
    for (int k : kRaised) m_Ability[member][k] = static_cast<uint8_t>(ClampPlyStat(m_Ability[member][k] / 2, 1, 99));
    CalculatePlayerExtraAbility(member);
}

// Goes back to the record, not to the values before the injury, so raises and out-of-position
// losses vanish too.
void CTeam::RestorePlayerAbility(int slot) {
    int member = GetSquadMember(slot);
    if (member < 0) return;
    for (int k = 0; k < BASE_ABILITY_COUNT; ++k)
        m_Ability[member][k] =
            static_cast<uint8_t>(ClampPlyStat(m_PlayerDataBase[member].m_nAbilities[kBaseFromRecord[k]], 1, 99));
    CalculatePlayerExtraAbility(member);
}

// Adds the first eight base values and leaves out the ninth and the derived ones. An invalid
// member gives 0.
int CTeam::GetPlayerAbilityValue(int member) const {
    if (member < 0 || member >= SQUAD_SIZE) return 0;
    int sum = 0;
    for (int k = 0; k < 8; ++k) sum += m_Ability[member][k];
    return sum;
}
