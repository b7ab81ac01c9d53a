// The on-screen keyboard and its edit box: what touch sequences type, the limits of the value, the
// field's place, and a picture of the keyboard for a person to look at.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "SampleContent.h"
#include "game/ui/CustomEditBox.h"
#include "system/GraphicsGL.h"

namespace {

using K = CCustomControl;

// The centre of a key cell of the grid.
void CellPoint(int cell, int& x, int& y) {
    // The cell number counts row by row: the remainder by KEY_COLUMNS is the column and the
    // quotient is the row. Adding half a cell keeps the point clear of the borders between keys.
    x = K::n_pos_x + K::CELL_W * (cell % K::KEY_COLUMNS) + K::CELL_W / 2;
    y = K::n_pos_y + K::CELL_H * (cell / K::KEY_COLUMNS) + K::CELL_H / 2;
}

// A finger down on a cell for a frame, then lifted there.
void Tap(int cell) {
    int x, y;
    CellPoint(cell, x, y);
    // A key is typed on the release, so both events are needed, and both at the same point.
    K::HandlerEvent(x, y, true);
    K::HandlerEvent(x, y, false);
}

// These are cell numbers in the grid, not character codes. The space bar spans several cells; 43
// is just one of them, and a case below uses 47.
enum : int { SHIFT = 40, SPACE = 43, ACCEPT = 48, DELETE = 38, KEY_A = 20, KEY_Q = 10, DIGIT_1 = 0, AT = 30 };

struct TypingCase {
    const char* name;
    std::vector<int> cells;
    std::string value;
    bool editing;
};

// The fixture serves both TEST_P and TEST_F tests. GetParam may be called only in the TEST_P ones,
// so SetUp must not use it.
class Typing : public ::testing::TestWithParam<TypingCase> {
protected:
    void SetUp() override {
        // The keyboard's state is static and outlives each test, so the capitals and the pressed
        // flag are put back to a known start before the box takes the focus.
        K::b_caps_lock = 1;
        K::b_pointer_pressed = 0;
        box.SetActive(true);
    }
    void TearDown() override { K::s_bIsEditMode = false; }
    CCustomEditBox box{20, 40, 200, 30};
};

TEST_P(Typing, GivesItsValueAndMode) {
    const TypingCase& c = GetParam();
    for (int cell : c.cells) Tap(cell);
    EXPECT_EQ(box.GetValue(), c.value);
    EXPECT_EQ(K::s_bIsEditMode, c.editing);
    // -1 means no key is held. It must hold after every case, as each tap ends with a release.
    EXPECT_EQ(K::n_selected_char_index, -1);
}

// Capitals are on at the start and SHIFT toggles them, so A, SHIFT, A, SHIFT, A gives "AaA", while
// a digit comes out the same either way. A space is dropped while the value is empty but kept
// after a letter. ACCEPT is the one key here that ends the edit mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(TypingCase{"AcceptOnEmpty", {ACCEPT}, "", false},
                      TypingCase{"CapitalsFirst", {KEY_A, KEY_Q}, "AQ", true},
                      TypingCase{"ShiftGivesSmallLetters", {KEY_A, SHIFT, KEY_A, SHIFT, KEY_A}, "AaA", true},
                      TypingCase{"DigitsAndTheAtSign", {DIGIT_1, AT, SHIFT, DIGIT_1}, "1@1", true},
                      TypingCase{"NoLeadingSpace", {SPACE, KEY_A, SPACE, KEY_Q}, "A Q", true},
                      TypingCase{"DeleteOnEmptyAndAfter", {DELETE, KEY_A, KEY_Q, DELETE}, "A", true},
                      TypingCase{"TheSpaceBarsSixCellsAreOneKey", {KEY_A, 47, KEY_A}, "A A", true}),
    [](const ::testing::TestParamInfo<TypingCase>& i) { return std::string(i.param.name); });

// At the typing limit of 60 a further key is not ignored but overwrites the last character,
// leaving 59 times A and then Q.
TEST_F(Typing, ASixtyFirstCharacterReplacesTheSixtieth) {
    for (int i = 0; i < 60; ++i) Tap(KEY_A);
    ASSERT_EQ(std::string(box.GetValue()), std::string(60, 'A'));
    Tap(KEY_Q);
    EXPECT_EQ(std::string(box.GetValue()), std::string(59, 'A') + "Q");
}

TEST_F(Typing, AReleaseOutsideTheGridTypesNothing) {
    K::HandlerEvent(K::n_pos_x + 10, K::n_pos_y + 10, true);
    K::HandlerEvent(K::n_pos_x + 10, 20, false);  // lifted above the keys
    // A second release without a press in between must do nothing either.
    K::HandlerEvent(K::n_pos_x + 10, 20, false);
    EXPECT_STREQ(box.GetValue(), "");
    EXPECT_EQ(K::n_selected_char_index, -1);
    EXPECT_TRUE(K::s_bIsEditMode);
}

// SetValue has a limit of its own, 256 characters, well above the 60 that can be typed. Masking
// changes what GetText gives for drawing, not the stored value, and a null value empties the box.
TEST(EditBox, AValueIsCutToWhatTheBoxHoldsAndAPasswordIsMasked) {
    CCustomEditBox box(0, 0, 100, 30);
    box.SetValue(std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(box.GetValue()), std::string(256, 'x'));
    box.SetValue("abcd");
    box.m_bPassword = 1;
    EXPECT_STREQ(box.GetText(), "****");
    EXPECT_STREQ(box.GetValue(), "abcd");
    box.SetValue(nullptr);
    EXPECT_STREQ(box.GetValue(), "");
}

// The low box would end at 90 + 40 = 130, under the keys, which begin at 107. Moved up to 62 it
// ends at 102. The high box ends at 50 and keeps its place, and its field is 450 wide while
// editing, not the box's own 200.
TEST(EditBox, TheFieldStandsAboveTheKeys) {
    CCustomEditBox low(10, 90, 200, 40), high(10, 20, 200, 30);
    low.SetActive(true);
    EXPECT_EQ(K::posY, 62);
    EXPECT_EQ(K::m_pControl, &low);
    high.SetActive(true);
    EXPECT_EQ(K::posY, 20);
    EXPECT_EQ(K::width, 450);
    EXPECT_EQ(K::n_pos_y, 107);
    K::s_bIsEditMode = false;
}

TEST(EditBox, WithoutAFocusedBoxTheEntryEnds) {
    {
        // The box is destroyed at the end of this block while it has the focus. Its pointer must
        // be cleared, or the keyboard would go on writing to a dead object.
        CCustomEditBox box(10, 20, 200, 30);
        box.SetActive(true);
    }
    EXPECT_EQ(K::m_pControl, nullptr);
    // Losing the box does not end the edit mode by itself; the next touch finds no control and
    // ends it.
    ASSERT_TRUE(K::s_bIsEditMode);
    Tap(KEY_A);
    EXPECT_FALSE(K::s_bIsEditMode);
}

class KeyboardPicture : public kvtest::SampleTexts {};

TEST_F(KeyboardPicture, DrawsTheFieldAndTheKeys) {
    kvtest::GLTestSurface& surface = kvtest::GLTestSurface::Get();
    if (!surface.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    m_Game.InitFont();
    CCustomEditBox box(20, 40, 300, 30);
    box.SetActive(true);
    box.SetValue("Kavrin 7");
    K::b_caps_lock = 0;
    int x, y;
    CellPoint(KEY_A, x, y);
    // No release follows, so the key stays down for the drawing and adds nothing to the value.
    K::HandlerEvent(x, y, true);  // the key under the finger is lit
    CGraphicsGL g;
    surface.Clear(30, 60, 90);
    K::Render(&g);
    ASSERT_TRUE(surface.Read());
    ASSERT_TRUE(surface.WritePng(kvtest::OutDir() + "/keyboard.png"));
    // The field is white, the keys are pale over the dimmed screen.
    EXPECT_TRUE(kvtest::ColorNear(surface.At(300, 50), 0xFFFFFF)) << std::hex << surface.At(300, 50);
    // The low byte is one colour channel. The background was cleared to 30, 60 and 90, all below
    // 0x90 (144), so a key that was not drawn fails here.
    EXPECT_GT(surface.At(K::n_pos_x + 20, K::n_pos_y + 5) & 0xFF, 0x90u);
    // The edit mode and the capitals are static, so they are put back for the tests that follow.
    K::s_bIsEditMode = false;
    K::b_caps_lock = 1;
}

}  // namespace
