/*
 * Turns a player record into the numbers and colours shown on screen. Shown is the entry point: it
 * takes the career's stored value when the record is the hero's and one exists, and otherwise
 * falls back to Derived, which blends ratings, height, weight and age by a formula for each
 * ability. Nothing is cached, so a changed record shows at the next call.
 */
#include "game/menu_iphone/lineup/PlayerAbilities.h"
#include <algorithm>
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"

namespace PlayerAbilities {

namespace {

// Rounds halves up for values from zero; the cast cuts toward zero, so -0.7 becomes 0.
int Near(float x) { return static_cast<int>(x + 0.5f); }

bool HasStoredValue(int k) { return k == 3 || k == 4 || k == 5 || k == 6 || k == 8 || k == 11 || k >= 14; }

}  // namespace

int Derived(const _PlayerDataBase& r, int k) {
    const float R0 = r.m_nAbilities[0], R1 = r.m_nAbilities[1], R2 = r.m_nAbilities[2], R3 = r.m_nAbilities[3],
                R4 = r.m_nAbilities[4], R5 = r.m_nAbilities[5], R6 = r.m_nAbilities[6], R7 = r.m_nAbilities[7];
    const float M = std::max(R0, R1), H = r.m_nAbilities[12], W = r.m_nAbilities[13], A = r.m_nAge;
    const bool keeper = (r.m_nPosFlags & 1) != 0;
    switch (k) {
        case 0: return static_cast<int>(R0);
        case 1: return static_cast<int>(R1);
        case 2: return static_cast<int>(R5);
        case 3: return Near(R5 / 2 + M / 4 + R6 / 4);
        case 4: return Near((M + 3 * R5) / 4);
        case 5: return Near((3 * R0 + 2 * R5 + R3) / 6);
        // Height 180, M 80 and R3 70 give (66 + 80 + 70) / 3 = 72.
        case 6: return Near(((H - 150) * 220 / 100 + M + R3) / 3);
        case 7: return static_cast<int>(R4);
        case 8: return Near((R4 + 150 - W + R6) / 3);
        case 9: return static_cast<int>(R6);
        case 10: return static_cast<int>(R3);
        case 11: return Near((H + 3 * R3 - W - 20) / 4);
        case 12: return static_cast<int>(R2);
        case 13: return static_cast<int>(R7);
        case 14: return Near((R4 + 2 * R3) / 3);
        case 15: return Near(4 * R7 / 5 + A / 2);
        case 16: return Near(6 * R5 / 7 + 10);
        case 17: {
            const float x = R4 / 3 + R1 / 2 + R6 / 6;
            return keeper ? Near(x / 2) : Near(x);
        }
        case 18: {
            const float x = 2 * R1 / 3 + R4 / 3;
            // An outfield player's value is cut, not rounded as in the neighbouring cases: R1 80
            // and R4 70 make 76.67, shown as 76. A keeper's is halved and rounded, to 38.
            return keeper ? Near(x / 2) : static_cast<int>(x);
        }
        case 19: {
            const float x = 3 * R1 / 5 + 2 * R6 / 5;
            return keeper ? Near(x) : Near(x / 2);
        }
        case 20: {
            const float x = R6 / 3 + R1 / 2 + (H - 150) / 6;
            return keeper ? Near(x) : Near(x / 2);
        }
        case 21: {
            const float x = 3 * R1 / 5 + R4 / 5 + R6 / 5;
            return keeper ? Near(x) : Near(x / 2);
        }
        default: return 0;
    }
}

int Shown(const _PlayerDataBase& r, int k) {
    // Without a running career the hero falls through to the derived value like anyone else.
    if (r.m_nPlayerID == DataBaseFormat::HERO_ID && HasStoredValue(k))
        if (CBecomeLegend* career = CTournament::GetBecomeLegend())
            if (k >= 0 && k < CBecomeLegendPlayer::ABILITIES) return career->GetHero().m_Abilities[k];
    return Derived(r, k);
}

unsigned Colour(int value) {
    // Bounds are tested in rising order and belong to the band above: 79 takes the second colour,
    // 80 the third.
    if (value < 70) return 0xFF000000u;
    if (value < 80) return 0xFF00A000u;
    if (value < 90) return 0xFFE76B11u;
    if (value < 95) return 0xFFEB3434u;
    return 0xFFB10000u;
}

}  // namespace PlayerAbilities
