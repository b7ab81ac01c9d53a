// The control ring's colour: the held ball, a touch button's flash, and with two users on one side the
// flash that tells the users' player from the computer's.
#include <gtest/gtest.h>
#include "game/ai/AnimationManager.h"

TEST(RingColour, ByBallButtonAndUsers) {
    using C = CAnimationManager::RingColour;
    const C orange{0x10000, 51118, 0}, red{0x10000, 0, 0}, white{0x10000, 0x10000, 0x10000};
    const C blue{0x10000, 0, 0x10000}, computer{0x10000, 24248, 0};
    struct Case {
        const char* what;
        int counter;
        bool button, holds, twoUsers, human;
        C want;
    } cases[] = {
        {"without the ball", 1, false, false, false, true, orange},
        {"on the ball", 1, false, true, false, true, red},
        {"a button flashes white on every fifth drawing", 5, true, true, false, true, white},
        {"and not between", 6, true, true, false, true, red},
        {"two users: the users' player", 2, false, true, true, true, blue},
        {"two users: a computer player", 7, true, false, true, false, computer},
        {"two users, the last two of five counts as one user", 3, false, true, true, true, red},
        {"two users outrank the button's flash", 10, true, false, true, true, blue},
    };
    for (const Case& c : cases) {
        const C got = CAnimationManager::GetRingColour(c.counter, c.button, c.holds, c.twoUsers, c.human);
        EXPECT_EQ(got.r, c.want.r) << c.what;
        EXPECT_EQ(got.g, c.want.g) << c.what;
        EXPECT_EQ(got.b, c.want.b) << c.what;
    }
}
