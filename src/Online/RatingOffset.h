// The rating change of one online match, computed the same way by the game and by the local service,
// which recomputes it from both players' reports rather than taking the number a client sends.
#pragma once

// own/other: both players' stored ratings before the match; ownGoals/otherGoals: the score from the
// player's side. A draw gives 0. The change is (goal difference + 10) x k for the winner and
// (goal difference - 10) x k for the loser, k = 1 - (winner's rating - loser's rating) / 600, at least
// 0.1: both sides use the winner's expectation, so a favourite who loses drops far and an underdog who
// loses drops little. Rounded half up when positive, truncated toward zero when negative.
int CalcRatingOffset(int ownRating, int otherRating, int ownGoals, int otherGoals);
