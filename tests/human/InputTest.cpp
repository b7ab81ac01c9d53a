// One user's controller: directions of the key words, where a direction lies from the player's, and
// the special-dribble actions a dribbling user's keys start, renew and drop.
#include <gtest/gtest.h>
#include "../match/MatchFixture.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "system/Keypad.h"

namespace {

enum {
    UP = CKeypad::KEY_UP,
    DOWN = CKeypad::KEY_DOWN,
    LEFT = CKeypad::KEY_LEFT,
    RIGHT = CKeypad::KEY_RIGHT,
};

// A human dribbler: player 5 of side 0 owns the ball in open play, facing direction 4 (+x), standing in
// WAIT, steered by input 0, whose keypad the test feeds frame by frame.
class Dribbler : public ::testing::Test {
protected:
    void SetUp() override {
        input = m.ai.m_pInputManager->GetInput(0);
        p = m.player(0, 5);
        p->SetInputHandle(input);
        ASSERT_EQ(p->m_pInput, input);
        m.teams()->m_ShareStatus.pBallOwner = p;
        p->m_Status.nState = PLAYER_STATE_WAIT;
        p->m_Status.nDirection = 4;
        p->m_Status.nSpecialDribbleCounter = 0;
        // Past the arrows' start value, so no arrow counts as just pressed.
        for (int i = 0; i < 4; ++i) Keys(0, false);
    }
    // One frame: the keypad takes the word, then the input its rules (unless only the keypad steps).
    void Keys(int bits, bool update = true) {
        input->GetKeypad()->m_nAccumulator = bits;
        input->GetKeypad()->Update();
        if (update) input->UpdateInput();
    }
    kvtest::MatchMachinery m;
    CInput* input = nullptr;
    CPlayer* p = nullptr;
};

}  // namespace

TEST(Input, HeldDirectionOfEveryCombinationOfTheFourArrows) {
    // Index: bit 0 up, 1 right, 2 down, 3 left. Opposite arrows cancel nothing: the first rule that
    // matches wins, in the order up-right, down-right, down-left, up-left, up, right, down, left.
    const int expected[16] = {-1, 0, 4, 2, 8, 0, 6, 2, 12, 14, 4, 2, 10, 10, 6, 2};
    for (int combo = 0; combo < 16; ++combo) {
        int word = (combo & 1 ? UP : 0) | (combo & 2 ? RIGHT : 0) | (combo & 4 ? DOWN : 0) | (combo & 8 ? LEFT : 0);
        EXPECT_EQ(CInput::GetDirection(word), expected[combo]) << "combination " << combo;
        CInput input;
        input.GetKeypad()->m_nHeld = word;
        EXPECT_EQ(input.GetHoldDirection(), expected[combo]) << "combination " << combo;
    }
    // The diagonal keys of the stick read as their own direction, and win over a single arrow.
    struct Case {
        int word, dir;
    };
    const Case diagonals[] = {{CKeypad::KEY_UP_RIGHT, 2},         {CKeypad::KEY_DOWN_RIGHT, 6},
                              {CKeypad::KEY_DOWN_LEFT, 10},       {CKeypad::KEY_UP_LEFT, 14},
                              {CKeypad::KEY_UP_LEFT | RIGHT, 14}, {CKeypad::KEY_DOWN_LEFT | UP, 10}};
    for (const Case& c : diagonals) EXPECT_EQ(CInput::GetDirection(c.word), c.dir) << c.word;
    // Other keys are no direction; each direction's stick key reads back as it.
    EXPECT_EQ(CInput::GetDirection(CInput::KEY_SPRINT | CInput::KEY_1), -1);
    for (int d = 0; d < 16; d += 2) EXPECT_EQ(CInput::GetDirection(CInput::GetDirectionKey(d)), d);
    EXPECT_EQ(CInput::GetDirectionKey(-1), 0);
}

TEST(Input, PressedAndTwicePressedWordsAndTheCaches) {
    CInput input;
    CKeypad& k = *input.GetKeypad();
    // A fresh input of its own keypad has nothing cached.
    EXPECT_EQ(input.GetDirectionCache(), -1);
    EXPECT_EQ(input.GetActionCache(), -1);
    k.m_nHeld = UP;
    k.m_nPressed = LEFT;
    k.m_nDoublePressed = DOWN | RIGHT;
    EXPECT_EQ(input.GetHoldDirection(), 0);
    EXPECT_EQ(input.GetPressDirection(), 12);
    EXPECT_EQ(input.GetTwicePressDirection(), 6);
    k.m_nDirection = 10;
    k.m_nLastActionKey = 0x800;
    EXPECT_EQ(input.GetDirectionCache(), 10);
    EXPECT_EQ(input.GetActionCache(), 0x800);
    // Only the value 1 clears a cache.
    input.ClearCache(2, 1);
    EXPECT_EQ(input.GetDirectionCache(), -1);
    EXPECT_EQ(input.GetActionCache(), 0x800);
    input.ClearCache(1, 0);
    EXPECT_EQ(input.GetActionCache(), -1);
    EXPECT_TRUE(input.IsAnyKeyHold());
    EXPECT_TRUE(input.IsAnyKeyPressed());
    k.m_nHeld = k.m_nPressed = CInput::KEY_SPRINT;  // above the low twenty bits
    EXPECT_FALSE(input.IsAnyKeyHold());
    EXPECT_FALSE(input.IsAnyKeyPressed());
}

TEST(Input, WhereAnInputDirectionLiesFromThePlayers) {
    // The player faces 4; the input goes round the sixteen steps.
    const int expected[16] = {1, 1, 1, 0, 0, 0, 2, 2, 2, 2, 2, 3, 3, 3, 1, 1};
    for (int d = 0; d < 16; ++d) EXPECT_EQ(CInput::GetDribbleInputDir(d, 4), expected[d]) << d;
    // Across the wrap: 15 from 1 is two steps anticlockwise, 9 from 1 is behind.
    EXPECT_EQ(CInput::GetDribbleInputDir(15, 1), CInput::SIDE_ONE);
    EXPECT_EQ(CInput::GetDribbleInputDir(9, 1), CInput::SIDE_BEHIND);
    EXPECT_EQ(CInput::GetDribbleInputDir(0, 15), CInput::SIDE_AHEAD);
}

TEST_F(Dribbler, HoldingTheScreenTowardsWhereHeRunsStartsTheDashAndLatchesIt) {
    // Every stick direction with the free screen held: only the three ahead start it.
    for (int d = 0; d < 16; d += 2) {
        input->ClearSpecialDribble();
        p->m_Status.bSpecialDribbleDash = 0;
        Keys(CInput::GetDirectionKey(d) | CInput::KEY_REST_HOLD);
        const bool ahead = CInput::GetDribbleInputDir(d, 4) == CInput::SIDE_AHEAD;
        EXPECT_EQ(input->GetSpecialDribbleAction(), ahead ? CInput::ACTION_DASH : 0) << d;
        EXPECT_EQ(p->m_Status.bSpecialDribbleDash, ahead ? 1 : 0) << d;
        if (ahead) {
            EXPECT_EQ(input->GetSpecialDribbleDirection(), d);
            EXPECT_EQ(input->m_bActionReady, 1);
        }
        Keys(0);
    }
}

TEST_F(Dribbler, TheDashNeedsNoCoolDownAndFewSkillMovesUnlessLatched) {
    struct Case {
        const char* what;
        int count, coolDown, latch;
        bool dash;
    };
    const Case cases[] = {
        {"fresh", 0, 0, 0, true},           {"one move made", 1, 0, 0, true},
        {"two moves made", 2, 0, 0, false}, {"two moves made, latched", 2, 0, 1, true},
        {"cooling down", 0, 3, 1, false},
    };
    for (const Case& c : cases) {
        input->ClearSpecialDribble();
        p->m_Status.nSpecialDribbleStep = static_cast<uint8_t>(c.count);
        p->m_Status.nSpecialDribbleCounter = static_cast<uint8_t>(c.coolDown);
        p->m_Status.bSpecialDribbleDash = static_cast<uint8_t>(c.latch);
        Keys(RIGHT | CInput::KEY_REST_HOLD);
        EXPECT_EQ(input->GetSpecialDribbleAction() == CInput::ACTION_DASH, c.dash) << c.what;
        // The cool-down runs down by one an update.
        EXPECT_EQ(p->m_Status.nSpecialDribbleCounter, c.coolDown > 0 ? c.coolDown - 1 : 0) << c.what;
        Keys(0);
    }
}

TEST_F(Dribbler, LettingGoOfTheScreenClearsTheLatch) {
    Keys(RIGHT | CInput::KEY_REST_HOLD);
    ASSERT_EQ(p->m_Status.bSpecialDribbleDash, 1);
    Keys(RIGHT);
    EXPECT_EQ(p->m_Status.bSpecialDribbleDash, 0);
    // With a double-tap action pending the latch stays.
    p->m_Status.bSpecialDribbleDash = 1;
    input->m_nAction = CInput::ACTION_DOUBLE_TAP;
    Keys(CInput::KEY_REST_HOLD);
    Keys(0);
    EXPECT_EQ(p->m_Status.bSpecialDribbleDash, 1);
}

TEST_F(Dribbler, ASwipeOrADoubleTapStartsItsAction) {
    Keys(CInput::KEY_REST_SWIPE);
    EXPECT_EQ(input->GetSpecialDribbleAction(), CInput::ACTION_SWIPE);
    EXPECT_EQ(input->GetSpecialDribbleDirection(), -1);
    EXPECT_EQ(input->m_bSecondTap, 0);
    input->ClearSpecialDribble();
    // Two taps on the free screen within the keypad's window, each with the stick pushed up
    // (anticlockwise of 4).
    Keys(UP | CInput::KEY_REST_TAP);
    Keys(0);
    EXPECT_EQ(input->GetSpecialDribbleAction(), 0);
    Keys(UP | CInput::KEY_REST_TAP);
    EXPECT_EQ(input->GetSpecialDribbleAction(), CInput::ACTION_DOUBLE_TAP);
    EXPECT_EQ(input->GetSpecialDribbleDirection(), 0);
    EXPECT_EQ(input->m_nActionSide, CInput::SIDE_ONE);
    EXPECT_EQ(input->m_bSecondTap, 1);
    EXPECT_EQ(input->m_bActionReady, 1);
    // Held screen: a press to the other side renews it; the same side does not.
    input->m_bActionReady = 0;
    Keys(CInput::KEY_REST_HOLD);
    Keys(CInput::KEY_REST_HOLD | UP);
    EXPECT_EQ(input->m_bActionReady, 0);
    Keys(CInput::KEY_REST_HOLD);
    Keys(CInput::KEY_REST_HOLD | DOWN);
    EXPECT_EQ(input->m_bActionReady, 1);
    EXPECT_EQ(input->GetSpecialDribbleAction(), CInput::ACTION_DOUBLE_TAP);
}

TEST_F(Dribbler, AnActionAgesOutAtThirty) {
    Keys(CInput::KEY_REST_SWIPE);
    ASSERT_EQ(input->GetSpecialDribbleAction(), CInput::ACTION_SWIPE);
    for (int i = 1; i < CInput::ACTION_AGE_LIMIT; ++i) {
        Keys(0);
        ASSERT_EQ(input->GetSpecialDribbleAction(), CInput::ACTION_SWIPE) << i;
    }
    Keys(0);
    EXPECT_EQ(input->GetSpecialDribbleAction(), 0);
}

TEST_F(Dribbler, AHeldScreenWithoutAPressDropsAnOldAction) {
    Keys(CInput::KEY_REST_SWIPE);
    // Held with no direction pressed: kept while younger than 5.
    for (int i = 0; i < 5; ++i) Keys(CInput::KEY_REST_HOLD);
    EXPECT_EQ(input->GetSpecialDribbleAction(), CInput::ACTION_SWIPE);
    Keys(CInput::KEY_REST_HOLD);
    EXPECT_EQ(input->GetSpecialDribbleAction(), 0);
}

TEST_F(Dribbler, TheCancelKeysDropAPendingAction) {
    struct Case {
        const char* what;
        int action, keys;
        bool dropped;
    };
    const Case cases[] = {
        {"long pass drops a swipe", CInput::ACTION_SWIPE, CInput::KEY_LONG_PASS, true},
        {"B tap drops a dash", CInput::ACTION_DASH, CInput::KEY_1, true},
        {"A drops a cancelled action", CInput::ACTION_CANCELLED, CInput::KEY_SLIDE_TACKLE, true},
        {"A drops a double tap", CInput::ACTION_DOUBLE_TAP, CInput::KEY_SLIDE_TACKLE, true},
        {"the stick ahead keeps a double tap", CInput::ACTION_DOUBLE_TAP, RIGHT, false},
        {"the stick two steps off drops a double tap", CInput::ACTION_DOUBLE_TAP, UP | RIGHT, true},
        {"the stick behind keeps a double tap", CInput::ACTION_DOUBLE_TAP, LEFT, false},
        {"the stick two steps off keeps a swipe", CInput::ACTION_SWIPE, DOWN | RIGHT, false},
    };
    for (const Case& c : cases) {
        input->ClearSpecialDribble();
        input->m_nAction = static_cast<uint16_t>(c.action);
        Keys(c.keys);
        EXPECT_EQ(input->GetSpecialDribbleAction(), c.dropped ? 0 : c.action) << c.what;
        Keys(0, false);
    }
}

TEST_F(Dribbler, NothingUnlessHeDribblesInOpenPlay) {
    struct Case {
        const char* what;
        bool owner;
        int matchState, state;
    };
    const Case cases[] = {
        {"not the owner", false, MATCH_STATE_PLAY, PLAYER_STATE_WAIT},
        {"play stopped", true, MATCH_STATE_THROWIN, PLAYER_STATE_WAIT},
        {"shooting", true, MATCH_STATE_PLAY, PLAYER_STATE_SHOOT},
    };
    for (const Case& c : cases) {
        m.teams()->m_ShareStatus.pBallOwner = c.owner ? p : nullptr;
        m.teams()->m_ShareStatus.nMatchState = static_cast<uint8_t>(c.matchState);
        p->m_Status.nState = static_cast<uint8_t>(c.state);
        Keys(CInput::KEY_REST_SWIPE);
        EXPECT_EQ(input->GetSpecialDribbleAction(), 0) << c.what;
        Keys(0);
    }
}
