#include "system/MathKV.h"
#include <climits>
#include <cstdlib>

namespace MathKV {

namespace {
IRandomSource* s_pSource = nullptr;
}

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

int abs(int v) { return v < 0 ? -v : v; }

}  // namespace MathKV
