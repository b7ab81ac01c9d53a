/*
 * Turns draws from MathKV::Random into shuffles, chances and set picks; both set-trimming loops
 * draw through PickARandomElementOfSet and stop at an empty set, so its 0xFFFF never reaches them.
 */
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"

#include <iterator>
#include <utility>

#include "system/MathKV.h"

void ShuffleTeams(std::vector<uint16_t>& teams) {
    for (int i = static_cast<int>(teams.size()) - 1; i > 0; --i) std::swap(teams[i], teams[MathKV::Random(i)]);
}

bool RandomSuccess(uint16_t p) { return p >= MathKV::Random(0, 100); }

// With a 60 and b 30, a draw of 75 leaves 15 and gives 1.
int GetWeatherRandom(uint8_t a, uint8_t b) {
    int x = MathKV::Random(99);
    if (x < a) return 0;
    return x - a < b ? 1 : 2;
}

int GetDayNightRandom(uint8_t a) { return MathKV::Random(99) < a ? 0 : 1; }

uint16_t PickARandomElementOfSet(const std::set<uint16_t>& s) {
    if (s.empty()) return 0xFFFF;
    return *std::next(s.begin(), MathKV::Random(static_cast<int>(s.size()) - 1));
}

void SelectFixedElesSet(int n, std::set<uint16_t>& s) {
    while (static_cast<int>(s.size()) > n && !s.empty()) s.erase(PickARandomElementOfSet(s));
}

// An element that out already holds still leaves from but does not count towards n.
void SelectFixedElesFromSet(int n, std::set<uint16_t>& out, std::set<uint16_t>& from) {
    while (static_cast<int>(out.size()) < n && !from.empty()) {
        uint16_t e = PickARandomElementOfSet(from);
        from.erase(e);
        out.insert(e);
    }
}
