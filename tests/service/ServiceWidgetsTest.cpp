// The service's widgets as a finger meets them: when a tap clicks, what cancels it, which items never
// take a touch; the keyboard, and the edit screen's limit, back, go and masking.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "FolderFixture.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveStateHandler.h"
#include "QuillmarLive/System/InputBox.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"

namespace {

// Each menu item is given this observer with an id, and clicks are appended in order, so comparing
// the whole list shows both which item clicked and that it did so only once.
struct Clicks : QMVarnetObserver {
    std::vector<int> ids;
    void OnMenuItemClicked(int id) override { ids.push_back(id); }
};

// The pressed flag is 1 for STATE_PRESSED alone; held and released touches carry 0 and are told
// apart by the phase.
_event Touch(int phase, int x, int y) {
    return {static_cast<unsigned char>(phase == _event::STATE_PRESSED), static_cast<unsigned char>(phase), x, y};
}

// One tap: the press comes at frame 0, and both frame numbers count from there.
struct TapCase {
    const char* name;
    int releaseFrame;  // frames after the press
    int clickFrame;    // -1: no click
    bool releaseOnItem;
};

class TapTiming : public ::testing::TestWithParam<TapCase> {};

// The host's order each frame: the screen's tick (Menu::Update), then its event.
TEST_P(TapTiming, ClicksWhenThePressHasShown) {
    const TapCase& c = GetParam();
    Clicks seen;
    Menu menu(0, 0);
    menu.AddMenuItem(&seen, 7, nullptr, {100, 100, 50, 30});
    int clickedAt = -1;
    // The loop ends at the first click. Without one it runs through frame 20, long past the sixth,
    // so a late click after a cancelled tap would still be seen.
    for (int frame = 0; frame <= 20 && clickedAt < 0; ++frame) {
        // The tick must come before the event. The press at frame 0 has then seen six ticks by
        // frame 6: a release at frame 1 or 5 waits for that tick to click, while one at frame 11
        // clicks in its own frame.
        menu.Update();
        if (frame == 0) menu.HandleEvent(Touch(_event::STATE_PRESSED, 110, 110));
        // The item spans x 100 to 150, so 120 releases on it and 10 releases well to its left.
        if (frame == c.releaseFrame) menu.HandleEvent(Touch(_event::STATE_RELEASED, c.releaseOnItem ? 120 : 10, 110));
        if (!seen.ids.empty()) clickedAt = frame;
    }
    EXPECT_EQ(clickedAt, c.clickFrame);
    EXPECT_EQ(seen.ids, c.clickFrame >= 0 ? std::vector<int>{7} : std::vector<int>{});
    EXPECT_FALSE(menu.GetItem(0)->IsSelected());
}

// The last argument turns each case's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menu, TapTiming,
                         ::testing::Values(TapCase{"ReleasedAtOnce", 1, 6, true}, TapCase{"ReleasedAtFive", 5, 6, true},
                                           TapCase{"ReleasedAtSix", 6, 6, true}, TapCase{"ReleasedLate", 11, 11, true},
                                           TapCase{"ReleasedOffTheItem", 3, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceMenu, SlidingOffAPressedItemCancelsIt) {
    Clicks seen;
    Menu menu(0, 0);
    menu.AddMenuItem(&seen, 1, nullptr, {0, 0, 40, 40});
    EXPECT_TRUE(menu.HandleEvent(Touch(_event::STATE_PRESSED, 10, 10)));
    // The return value tells whether the touch changed something here: the press and the slide off
    // give true, while a hold that stays on the item gives false and leaves it selected.
    EXPECT_FALSE(menu.HandleEvent(Touch(_event::STATE_HELD, 20, 20)));
    EXPECT_TRUE(menu.GetItem(0)->IsSelected());
    EXPECT_TRUE(menu.HandleEvent(Touch(_event::STATE_HELD, 60, 20)));
    EXPECT_FALSE(menu.GetItem(0)->IsSelected());
    // The finger is back on the item when it lifts, but the slide to x 60 already ended the tap,
    // so the release finds nothing to click.
    EXPECT_FALSE(menu.HandleEvent(Touch(_event::STATE_RELEASED, 10, 10)));
    // A quick tap's click can come as late as the sixth tick after the press; ten ticks leave room
    // for any such delayed click to show.
    for (int i = 0; i < 10; ++i) menu.Update();
    EXPECT_TRUE(seen.ids.empty());
}

TEST(ServiceMenu, ADisabledOrInvisibleItemNeverTakesATouch) {
    Clicks seen;
    Menu menu(10, 20);  // the origin moves every rectangle
    MenuItem* hidden = menu.AddMenuItem(&seen, 1, nullptr, {0, 0, 40, 40});
    // Both items share one rectangle, so a touch that one refuses could still be taken by the
    // other.
    MenuItem* below = menu.AddMenuItem(&seen, 2, nullptr, {0, 0, 40, 40});
    EXPECT_EQ(hidden->GetRect().x, 10);
    EXPECT_EQ(hidden->GetRect().y, 20);
    hidden->SetVisible(false);
    hidden->SetEnable(true);  // no effect while invisible
    EXPECT_FALSE(hidden->IsEnable());
    below->SetEnable(false);
    // With the origin added, the rectangles span 10 to 50 across and 20 to 60 down, so (15, 25)
    // hits both; one is invisible and the other disabled, and the press goes unused.
    EXPECT_FALSE(menu.HandleEvent(Touch(_event::STATE_PRESSED, 15, 25)));
    // Showing the item is enough for it to take touches again: no further SetEnable call is made
    // before the press that selects it.
    hidden->SetVisible(true);
    EXPECT_TRUE(menu.HandleEvent(Touch(_event::STATE_PRESSED, 15, 25)));
    EXPECT_TRUE(hidden->IsSelected());
    EXPECT_FALSE(below->IsSelected());
}

TEST(ServiceMenu, HoldsNineItems) {
    Clicks seen;
    Menu menu(0, 0);
    // The ids equal the indices, which is why GetItemById(4) and GetItem(4) must later give the
    // same item.
    for (int i = 0; i < 9; ++i) EXPECT_NE(menu.AddMenuItem(&seen, i, nullptr, {0, 0, 1, 1}), nullptr);
    // A full menu refuses the tenth item with null and keeps its count at nine, so callers have to
    // check the returned pointer.
    EXPECT_EQ(menu.AddMenuItem(&seen, 9, nullptr, {0, 0, 1, 1}), nullptr);
    EXPECT_EQ(menu.GetItemCount(), 9);
    EXPECT_EQ(menu.GetItem(10), nullptr);
    EXPECT_EQ(menu.GetItemById(4), menu.GetItem(4));
}

TEST(ServiceMessageBox, ItsEdgesLeftAndTopInsideRightAndBottomOutside) {
    CQMLiveMessageBox box("Title", "Text");
    // The box covers x 100 to 387 and y 76 to 235, 288 by 160. Each failing point below is one
    // past a single edge, with its other coordinate inside.
    EXPECT_TRUE(box.IsOn({100, 76}));
    EXPECT_TRUE(box.IsOn({387, 235}));
    EXPECT_FALSE(box.IsOn({388, 100}));
    EXPECT_FALSE(box.IsOn({200, 236}));
}

// The centre of the key that types c.
_event Key(const InputBox& box, char c) {
    const int k = box.FindKey(c);
    // This has to be an EXPECT: gtest's ASSERT macros return without a value and don't compile in
    // a function that returns an event. The test therefore goes on, and the next line falls back
    // to key 0 rather than index with a negative number.
    EXPECT_GE(k, 0) << c;
    const _TouchRect& r = box.GetKeyRect(k >= 0 ? k : 0);
    return Touch(_event::STATE_PRESSED, r.x + r.width / 2, r.y + r.height / 2);
}

TEST(ServiceKeyboard, KeysTypeTakeBackAndSitOnTheirGrid) {
    InputBox box(60, 180);
    EXPECT_EQ(box.GetKeyCount(), 11 + 11 + 11 + 11);
    const _TouchRect& first = box.GetKeyRect(0);
    EXPECT_EQ(first.x, 60 + 27);
    EXPECT_EQ(first.y, 180);
    // The z key opens the fourth row: same left edge as the first key, three row steps of 27
    // further down.
    const _TouchRect& z = box.GetKeyRect(box.FindKey('z'));
    EXPECT_EQ(z.x, 60 + 27);
    EXPECT_EQ(z.y, 180 + 3 * 27);
    for (char c : std::string("a1 @")) box.updateInputBox(Key(box, c));
    EXPECT_STREQ(box.getInputBoxString(), "a1 @");
    // Six take-backs against four characters: the last two meet an empty string and must leave it
    // empty.
    for (int i = 0; i < 6; ++i) box.updateInputBox(Key(box, '<'));
    EXPECT_STREQ(box.getInputBoxString(), "");
    box.updateInputBox(Key(box, '^'));  // no mail domain is set
    EXPECT_STREQ(box.getInputBoxString(), "");
    // Only a press types; a touch between keys types nothing.
    _event held = Key(box, 'q');
    // The phase still says pressed; clearing the flag alone is enough to make the keyboard ignore
    // the touch.
    held.bPressed = 0;
    EXPECT_FALSE(box.updateInputBox(held));
    // A point 25 to the right of the first key's left edge already lies beyond that key and before
    // the next.
    EXPECT_FALSE(box.updateInputBox(Touch(_event::STATE_PRESSED, 60 + 27 + 25, 180)));
    EXPECT_STREQ(box.getInputBoxString(), "");
}

// Stands in for the host: the edit screen only pops itself.
struct StandInHost : QMLiveStateHandler {
    int pops = 0;
    bool PushQMLiveState(QMLiveState*) override { return false; }
    // Counts the pop and reports success, so a test can tell how often the screen asked to leave.
    bool PopQMLiveState(bool) override { return ++pops > 0; }
    QMLiveState* GetCurState() override { return nullptr; }
    void TerminateGame() override {}
    void ClearScreen() override {}
    CQMLiveFont* GetFont(int) override { return nullptr; }
    CGraphics* GetGraphics() override { return nullptr; }
    ASprite* GetASprite(int) override { return nullptr; }
    void DrawButton(_TouchRect) override {}
    void DrawImage(CImage*, int, int, int) override {}
};

class EditScreen : public kvtest::FolderFixture {
protected:
    void Type(QMLiveStateEdit& edit, const std::string& keys) {
        // The keys go through the screen's own HandleEvent and not straight to the keyboard, so
        // that the length limit and the masking take part.
        for (char c : keys) edit.HandleEvent(Key(edit.GetKeyboard(), c));
    }
    StandInHost host;
    // Five characters and the closing zero, matching the maximum of 5 the tests pass. Gtest builds
    // a new fixture for each test, so each starts from "ab".
    char field[6] = "ab";
};

TEST_F(EditScreen, RefusesAKeyPastTheMaximum) {
    QMLiveStateEdit edit(&host, "Name", field, false, 5, false);
    Type(edit, "cdef");
    EXPECT_STREQ(edit.GetText(), "abcde");
    // The screen's text and the keyboard's string must agree after a refusal. Had the keyboard
    // kept the f, the take-back below would remove it instead of the e.
    EXPECT_STREQ(edit.GetKeyboard().getInputBoxString(), "abcde");
    Type(edit, "<x");
    EXPECT_STREQ(edit.GetText(), "abcdx");
}

TEST_F(EditScreen, BackLeavesTheFieldAndGoCopiesIt) {
    {
        QMLiveStateEdit edit(&host, "Name", field, false, 5, false);
        Type(edit, "c");
        edit.OnMenuItemClicked(QMLiveState::ITEM_BACK);
        EXPECT_STREQ(field, "ab");
        EXPECT_EQ(host.pops, 1);
    }
    // The second screen starts from the field again. Since back left it at "ab", typing c gives
    // "abc" and not "abcc".
    QMLiveStateEdit edit(&host, "Name", field, false, 5, false);
    Type(edit, "c");
    edit.OnMenuItemClicked(42);  // neither back nor go
    EXPECT_EQ(host.pops, 1);
    edit.OnMenuItemClicked(QMLiveState::ITEM_GO);
    EXPECT_STREQ(field, "abc");
    EXPECT_EQ(host.pops, 2);
}

TEST_F(EditScreen, AMaskedTextShowsItsLastKeyForAMoment) {
    // Fifteen characters, the maximum passed below, plus the closing zero.
    char password[16] = "";
    QMLiveStateEdit edit(&host, "Password", password, true, 15, false);
    EXPECT_EQ(edit.ShownText(), "");
    Type(edit, "pw1");
    EXPECT_EQ(edit.ShownText(), "**1");
    // One update short of the limit the last key still shows; the single update after it turns
    // "**1" into "***".
    for (int i = 0; i < QMLiveStateEdit::SHOW_LAST_FRAMES - 1; ++i) edit.UpdateAnimation();
    EXPECT_EQ(edit.ShownText(), "**1");
    edit.UpdateAnimation();
    EXPECT_EQ(edit.ShownText(), "***");
    // The masked screen never got a go, so the password array is still empty and the plain screen
    // starts with nothing to show.
    QMLiveStateEdit plain(&host, "Name", password, false, 15, false);
    EXPECT_EQ(plain.ShownText(), "");
}

}  // namespace
