// Random integers over inclusive ranges, and small integer helpers. Competitions, the match set-up and
// the match itself draw through Random, from the standard library's generator in a fixed order, so a
// seeded srand() replays a match. What is only shown or heard (the camera's variants, the weather, the
// match display, sound) draws through ScreenRandom, from a generator of its own: how often a match is
// drawn, or whether it is drawn at all, never moves its play.
#pragma once

namespace MathKV {

// 0..n inclusive. A negative n gives 0 (no range to draw from).
int Random(int n);
// Between a and b inclusive, in either order of the bounds.
int Random(int a, int b);
int abs(int v);

// Where the draws of both generators come from instead: tests script them and check each draw's range.
// Random(a, a) asks no source, as it draws nothing.
class IRandomSource {
public:
    virtual ~IRandomSource() {}
    // A value of lo..hi (lo <= hi).
    virtual int Draw(int lo, int hi) = 0;
};
// Null returns to the standard generator.
void SetRandomSource(IRandomSource* source);

// Between a and b inclusive, in either order, from the presentation's own generator.
int ScreenRandom(int a, int b);
// Starts the presentation's generator again from a seed (tests that compare pictures).
void SeedScreenRandom(unsigned seed);

}  // namespace MathKV
