// Random integers over inclusive ranges from the standard library's generator, and small integer helpers.
// Competitions, the match set-up, the match display, menus and the online screens draw through Random;
// the match AI draws in a fixed order, so a seeded srand() replays a match.
#pragma once

namespace MathKV {

// 0..n inclusive. A negative n gives 0 (no range to draw from).
int Random(int n);
// Between a and b inclusive, in either order of the bounds.
int Random(int a, int b);
int abs(int v);

// Where the draws come from instead of the standard generator: tests script them and check each draw's
// range. Random(a, a) asks no source, as it draws nothing.
class IRandomSource {
public:
    virtual ~IRandomSource() {}
    // A value of lo..hi (lo <= hi).
    virtual int Draw(int lo, int hi) = 0;
};
// Null returns to the standard generator.
void SetRandomSource(IRandomSource* source);

}  // namespace MathKV
