// Edges, double presses, the last action key and the direction code of the keypad.
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include "system/Keypad.h"
#include "system/Touchpad.h"

namespace {

// Runs a keypad from frame 1 with the words to hold on given frames (0 elsewhere).
struct KeyRun {
    CKeypad pad{nullptr};
    int frame = 0;
    KeyRun() {
        // Let the arrow counters leave their start value so that no arrow counts as recent.
        for (int i = 0; i < 4; ++i) Step(0);
        frame = 0;
    }
    void Step(int bits) {
        pad.m_nAccumulator = bits;
        pad.Update();
        ++frame;
    }
};

}  // namespace

TEST(Keypad, EdgesOfHeldKeys) {
    KeyRun k;
    k.Step(0x20);
    EXPECT_EQ(k.pad.m_nPressed, 0x20);
    EXPECT_EQ(k.pad.m_nHeld, 0x20);
    EXPECT_TRUE(k.pad.IsKeyHold(0x20));
    k.Step(0x20 | 0x1);
    EXPECT_EQ(k.pad.m_nPressed, 0x1);
    EXPECT_EQ(k.pad.m_nReleased, 0);
    k.Step(0x1);
    EXPECT_EQ(k.pad.m_nPressed, 0);
    EXPECT_EQ(k.pad.m_nReleased, 0x20);
    k.Step(0);
    EXPECT_EQ(k.pad.m_nReleased, 0x1);
    EXPECT_FALSE(k.pad.IsKeyHold(0xFFFFFFF));
    // The accumulator is consumed by each frame.
    EXPECT_EQ(k.pad.m_nAccumulator, 0);
}

TEST(Keypad, DoublePresses) {
    // clang-format off
    struct Case {
        std::vector<int> pressFrames;  // key 5 held on these frames only
        int firstDouble;               // frame of the double press; 0 none
        int lastReadable;              // last frame on which it still reads
    } cases[] = {
        {{1, 5}, 5, 25},
        {{1, 12}, 0, 0},
        {{1, 10}, 10, 30},  // the ninth frame after the first press still counts
        {{1, 11}, 0, 0},
        {{1, 2}, 0, 0},     // held over two frames is one press
    };
    // clang-format on
    for (const Case& c : cases) {
        KeyRun k;
        int first = 0, last = 0;
        for (int f = 1; f <= 40; ++f) {
            bool held = false;
            for (int p : c.pressFrames) held |= p == f;
            k.Step(held ? 0x20 : 0);
            if (k.pad.IsKeyDoublePressed(0x20)) {
                if (!first) first = f;
                last = f;
            }
        }
        EXPECT_EQ(first, c.firstDouble) << "second press on frame " << c.pressFrames.back();
        EXPECT_EQ(last, c.lastReadable) << "second press on frame " << c.pressFrames.back();
    }
}

TEST(Keypad, DoublePressNeedsTheSameWord) {
    KeyRun k;
    k.Step(0x20);
    k.Step(0);
    k.Step(0x20 | 0x1);
    EXPECT_FALSE(k.pad.IsKeyDoublePressed(0x20));
    EXPECT_EQ(k.pad.m_nLastPressed, 0x21);
}

TEST(Keypad, LastActionKeyByPriority) {
    // clang-format off
    struct Case {
        int pressed, expected;
    } cases[] = {
        {0x400 | 0x800 | 0x20, 0x400}, {0x800 | 0x10000, 0x800}, {0x10000, 0x10000},
        {0x20 | 0x1, 0x20},            {0x1, 0x1},               {0x4, 7},  // a direction leaves it
    };
    // clang-format on
    for (const Case& c : cases) {
        KeyRun k;
        k.pad.m_nLastActionKey = 7;
        k.Step(c.pressed);
        EXPECT_EQ(k.pad.m_nLastActionKey, c.expected) << std::hex << c.pressed;
    }
}

TEST(Keypad, DirectionCodes) {
    struct Case {
        std::vector<int> frames;  // the held word on successive frames
        int direction;            // after the last
    } cases[] = {
        {{0x4}, 0},
        {{0x40}, 4},
        {{0x100}, 8},
        {{0x10}, 12},
        {{0x4 | 0x10}, 14},      // pressed together
        {{0x4, 0x4 | 0x40}, 2},  // up held, right added
        {{0x100 | 0x40}, 6},
        {{0x100 | 0x10}, 10},
        {{0x8}, 2},
        {{0x200}, 6},
        {{0x80}, 10},
        {{0x2}, 14},
        {{0x40, 0x4}, 2},           // right let go a frame before up: still the diagonal
        {{0x40, 0, 0, 0, 0x4}, 0},  // long enough apart: up alone
        {{0x4, 0}, 0},              // nothing held keeps the code
    };
    for (const Case& c : cases) {
        KeyRun k;
        for (int w : c.frames) k.Step(w);
        EXPECT_EQ(k.pad.m_nDirection, c.direction) << "case ending with " << std::hex << c.frames.back();
    }
}

TEST(Keypad, ClearCacheResetsCodesAndKeepsALooseBallTap) {
    KeyRun k;
    k.Step(0x40);
    k.pad.m_nLastActionKey = 0x800;
    k.pad.m_nDoublePressed = 0x200000 | 0x20;
    k.pad.ClearCache(false, true);
    EXPECT_EQ(k.pad.m_nDirection, -1);
    EXPECT_EQ(k.pad.m_nLastActionKey, 0x800);
    // Without a team manager the B tap is kept.
    EXPECT_EQ(k.pad.m_nDoublePressed, 0x200000);
    k.pad.ClearCache(true, false);
    EXPECT_EQ(k.pad.m_nLastActionKey, -1);
}

TEST(Keypad, RemoteWordsTakeTheSameEdges) {
    CKeypad pad(nullptr);
    pad.UpdateKeyStatusRemote(0x800);
    EXPECT_EQ(pad.m_nPressed, 0x800);
    pad.UpdateKeyStatusRemote(0);
    EXPECT_EQ(pad.m_nReleased, 0x800);
}

TEST(Touchpad, EventsOfATouch) {
    CTouchpad tp;
    _event e;
    struct Step {
        bool down;
        int x, y;
        int pressedFlag, state;
        bool moving;
    } steps[] = {
        {false, 0, 0, 0, _event::STATE_NONE, false},
        {true, 10, 20, 1, _event::STATE_PRESSED, false},  // no movement on the first frame
        {true, 10, 20, 0, _event::STATE_HELD, false},
        {true, 14, 20, 0, _event::STATE_HELD, true},
        {false, 14, 20, 0, _event::STATE_RELEASED, false},
        {false, 14, 20, 0, _event::STATE_NONE, false},
    };
    int frame = 0;
    for (const Step& s : steps) {
        tp.Update(static_cast<float>(s.x), static_cast<float>(s.y), s.down);
        tp.SetTouchEvent(e);
        ++frame;
        EXPECT_EQ(e.bPressed, s.pressedFlag) << "frame " << frame;
        EXPECT_EQ(e.nState, s.state) << "frame " << frame;
        EXPECT_EQ(tp.IsMoving(), s.moving) << "frame " << frame;
        EXPECT_EQ(e.x, s.x);
    }
    EXPECT_EQ(tp.m_nPressFrame, 2);
    EXPECT_EQ(tp.m_nPressFrameKept, 2);
}

TEST(Touchpad, RectsAndOrientation) {
    _TouchRect r = {10, 10, 20, 20};
    EXPECT_TRUE(r.Contain({10, 10}));
    EXPECT_TRUE(r.Contain({29, 29}));
    EXPECT_FALSE(r.Contain({30, 29}));
    EXPECT_FALSE(r.Contain({9, 15}));
    EXPECT_EQ(OrientationToIndex(1), 0);
    EXPECT_EQ(OrientationToIndex(2), 1);
    EXPECT_EQ(OrientationToIndex(4), 2);
    EXPECT_EQ(OrientationToIndex(8), 3);
    EXPECT_EQ(OrientationToIndex(3), 0);
}
