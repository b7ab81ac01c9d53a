#include "game/ai/CupAndLeague/FixtureMatrix.h"

#include <utility>

FixtureMatrix MakeDoubleRoundRobin(int n) {
    FixtureMatrix m;
    if (n < 2 || n % 2 || n > 256) return m;
    // The circle: place 0 stays, the others turn one step a round. Laid out so that round 0 pairs
    // (0, 1), (2, 3), ...: the top row holds the even places, the bottom row the odd ones backwards.
    std::vector<int> circle(n);
    for (int i = 0; i < n / 2; ++i) {
        circle[i] = 2 * i;
        circle[n - 1 - i] = 2 * i + 1;
    }
    auto at = [&](int pos, int round) { return pos == 0 ? circle[0] : circle[1 + (pos - 1 + round) % (n - 1)]; };
    for (int r = 0; r < n - 1; ++r) {
        std::vector<FixturePair> round;
        for (int j = 0; j < n / 2; ++j) {
            int top = at(j, r), bottom = at(n - 1 - j, r);
            // Home and away alternate from round to round.
            if (r % 2) std::swap(top, bottom);
            round.push_back(FixturePair{static_cast<uint8_t>(top), static_cast<uint8_t>(bottom)});
        }
        m.push_back(round);
    }
    for (int r = 0; r < n - 1; ++r) {
        std::vector<FixturePair> back = m[r];
        for (FixturePair& p : back) std::swap(p.m_nHome, p.m_nAway);
        m.push_back(back);
    }
    return m;
}

const FixtureMatrix& GetFixtureMatrixA() {
    static const FixtureMatrix s_A = MakeDoubleRoundRobin(20);
    return s_A;
}

const FixtureMatrix& GetFixtureMatrixB() {
    static const FixtureMatrix s_B = MakeDoubleRoundRobin(12);
    return s_B;
}
