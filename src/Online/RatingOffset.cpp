/*
 * Weights the goal difference, widened by 10, with the rating gap and rounds it to a whole change.
 */
#include "Online/RatingOffset.h"

int CalcRatingOffset(int ownRating, int otherRating, int ownGoals, int otherGoals) {
    if (ownGoals == otherGoals) return 0;
    const bool won = ownGoals > otherGoals;
    const int winner = won ? ownRating : otherRating;
    const int loser = won ? otherRating : ownRating;
    float k = 1.0f - static_cast<float>(winner - loser) / 600.0f;
    if (k < 0.1f) k = 0.1f;
    const int difference = ownGoals - otherGoals;
    const float x = static_cast<float>(won ? difference + 10 : difference - 10) * k;
    int offset = static_cast<int>(x);
    // A winner at 300 beating a loser at 0 by 2-1 gives k = 0.5: 5.5 becomes 6 for the winner,
    // -5.5 becomes -5 for the loser.
    if (x > 0.0f && x - static_cast<float>(offset) >= 0.5f) ++offset;
    return offset;
}
