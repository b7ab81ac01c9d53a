#include "system/MathKV.h"
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace MathKV {

namespace {
IRandomSource* s_pSource = nullptr;
// A 64-bit linear congruential generator (Knuth's MMIX constants), read from its high half: plenty for
// camera angles and raindrops, and the same sequence on every platform.
uint64_t s_nScreenState = 1;
}  // namespace

void SetRandomSource(IRandomSource* source) { s_pSource = source; }

int Random(int n) {
    // A negative n draws from n..0 like Random(0, n), instead of taking rand() % 0 or a negative range.
    if (n < 0) return Random(n, 0);
    if (s_pSource) return s_pSource->Draw(0, n);
    if (n == INT_MAX) return std::rand();
    return std::rand() % (n + 1);
}

int Random(int a, int b) {
    if (a == b) return a;
    int lo = a < b ? a : b;
    int hi = a < b ? b : a;
    if (s_pSource) return s_pSource->Draw(lo, hi);
    // The span is unsigned so that bounds far apart neither overflow nor leave the range.
    unsigned int span = static_cast<unsigned int>(hi) - static_cast<unsigned int>(lo);
    unsigned int draw = static_cast<unsigned int>(std::rand());
    unsigned int r = span == UINT_MAX ? draw : draw % (span + 1);
    return static_cast<int>(static_cast<unsigned int>(lo) + r);
}

int ScreenRandom(int a, int b) {
    if (a == b) return a;
    const int lo = a < b ? a : b, hi = a < b ? b : a;
    if (s_pSource) return s_pSource->Draw(lo, hi);
    s_nScreenState = s_nScreenState * 6364136223846793005ull + 1442695040888963407ull;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    const uint64_t draw = (s_nScreenState >> 32) % span;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw));
}

void SeedScreenRandom(unsigned seed) { s_nScreenState = seed; }

int abs(int v) { return v < 0 ? -v : v; }

}  // namespace MathKV
