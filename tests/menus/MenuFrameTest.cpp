// The menus' frame skeleton: a press acts on the sixth frame, the shared count-down and its expiry, the
// item moves of a plain menu against a list menu, and the touch dispatch over a layout file.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "MenuWorld.h"
#include "game/menu_iphone/MainMenu.h"

using kvtest::MenuWorld;
using kvtest::ProbeMenu;

namespace {

const int kProbe = 10;  // the probe menu's id and touch list

// The release only records the press and starts the click counter; the action itself comes six
// updates later. The test counts those updates and taps again in the middle of them.
TEST(MenuFrame, APressActsOnTheSixthFrameAndASecondTapMeanwhileIsIgnored) {
    MenuWorld w;
    ProbeMenu* m = w.Place(kProbe, new ProbeMenu(w.factory));
    // The region covers x from 400 to 469 and y from 260 to 303, so the taps at (430, 280) hit it
    // and the idle frames at (0, 0) do not.
    w.Layout(kProbe, {{400, 260, 70, 44, CMenu::TOUCH_NEXT, 0}});
    w.Finger(m, 430, 280, true);
    w.Finger(m, 430, 280, false);  // the release starts the click effect
    EXPECT_EQ(m->m_nPressed, CMenu::PRESSED_NEXT);
    // Frames 2 and 3 are a complete second tap, down and up, on the same region. The other frames
    // have no finger on the screen, and in none of the five may the action come early.
    for (int frame = 1; frame <= 5; ++frame) {
        if (frame == 2)
            w.Finger(m, 430, 280, true);
        else if (frame == 3)
            w.Finger(m, 430, 280, false);
        else
            w.Finger(m, 0, 0, false);
        EXPECT_TRUE(m->events.empty()) << "frame " << frame;
    }
    w.Finger(m, 0, 0, false);
    EXPECT_EQ(m->events, std::vector<std::string>{"next"});
    // At -1 no click effect is running, so the menu can take a new press from here on.
    EXPECT_EQ(m->m_nClickCount, -1);
    // Ten more frames are longer than one whole effect, so a second tap that had only been put off
    // would show up as a second event.
    for (int frame = 0; frame < 10; ++frame) w.Finger(m, 0, 0, false);
    EXPECT_EQ(m->events.size(), 1u) << "the second tap came while the effect ran";
}

struct CountDownCase {
    int previous, current;
    bool inMatch;
    // True when entering the menu sets the shared count back to 0, false when the count goes on
    // from where the previous menu left it.
    bool restarts;
    int seconds;
};

class CountDown : public ::testing::TestWithParam<CountDownCase> {};

TEST_P(CountDown, RestartsAndRunsItsLimit) {
    const CountDownCase& c = GetParam();
    MenuWorld w;
    ProbeMenu* m = w.Place(c.current, new ProbeMenu(w.factory));
    // Placing the menu made it current; the menu it was reached from has to be set by hand,
    // because the choice to restart depends on both.
    w.factory->m_nPrevMenu = static_cast<unsigned char>(c.previous);
    w.game.m_nCurrentState = c.inMatch ? CGameState::GS_MATCH : CGameState::GS_MENU;
    // The count is static and shared by all menus. The value 123 is one that a restart would not
    // produce, so a kept count can be told from a cleared one.
    CMenu::m_iCountDownCount = 123;
    m->ResetCountDown();
    EXPECT_EQ(CMenu::m_iCountDownCount, c.restarts ? 0 : 123);
    // The limit is held in frames: the seconds times the game's frame factor.
    EXPECT_EQ(m->m_nCountDownLimit, w.game.GetFpsModify() * c.seconds);
}

// The restart and the limit are separate choices. Menu 5 restarts in both its cases, but has 90
// seconds outside a match and 60 in one. Menu 23 keeps the count in both its cases, and its limit
// differs in the same way.
INSTANTIATE_TEST_SUITE_P(Cases, CountDown,
                         ::testing::Values(CountDownCase{7, 107, false, false, 90},  // both in the list
                                           CountDownCase{11, 4, false, true, 60},    // neither
                                           CountDownCase{4, 5, false, true, 90},     // menu 5 outside a match
                                           CountDownCase{7, 5, true, true, 60},      // menu 5 in a match
                                           CountDownCase{1, 23, true, false, 60},    // options in a match
                                           CountDownCase{0, 23, false, false, 90}));

struct ExpiryCase {
    int menu;
    bool inMatch;
    const char* action;
};

class CountDownExpiry : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(CountDownExpiry, EndsInNextOrBack) {
    const ExpiryCase& c = GetParam();
    MenuWorld w;
    ProbeMenu* m = w.Place(c.menu, new ProbeMenu(w.factory));
    w.game.m_nCurrentState = c.inMatch ? CGameState::GS_MATCH : CGameState::GS_MENU;
    m->ResetCountDown();
    // Resetting sets the limit but may keep the count an earlier test left in the static, so the
    // count is cleared afterwards to make the number of frames below exact.
    CMenu::m_iCountDownCount = 0;
    m->m_bCountDown = 1;
    // Runs to one frame before the limit, where nothing may have happened yet. The single update
    // after the loop is the one that expires.
    for (int frame = 0; frame < m->m_nCountDownLimit - 1; ++frame) m->UpdateCountDown();
    EXPECT_TRUE(m->events.empty());
    m->UpdateCountDown();
    // On expiry the count-down switches itself off and leaves a mark that it was reached, so
    // further updates do not repeat the action.
    EXPECT_EQ(m->m_bCountDown, 0);
    EXPECT_EQ(m->m_bCountDownReach, 1);
    EXPECT_EQ(m->events, std::vector<std::string>{c.action});
}

// Menu 1 ends by going back, the others by going on. Menu 25 is also tried in a match and still
// goes on, so the match state alone does not decide it.
INSTANTIATE_TEST_SUITE_P(Cases, CountDownExpiry,
                         ::testing::Values(ExpiryCase{4, false, "next"}, ExpiryCase{1, true, "back"},
                                           ExpiryCase{25, true, "next"}));

TEST(MenuItems, APlainMenuWrapsAndAListMenuStopsAtItsEnds) {
    MenuWorld w;
    ProbeMenu plain(w.factory);
    plain.m_nItemCount = 4;
    plain.m_nCurItem = 0;
    plain.OnItemMoveUp();
    EXPECT_EQ(plain.m_nCurItem, 3);
    plain.OnItemMoveDown();
    EXPECT_EQ(plain.m_nCurItem, 0);

    // Fills in the functions a screen has to supply with empty ones, and leaves the item moves as
    // CMainMenu has them, since those are what is tested.
    struct List : CMainMenu {
        using CMainMenu::CMainMenu;
        void OnEnter() override {}
        void OnExit() override {}
        void GoBack() override {}
        void GoNext() override {}
        void DrawTitle(CGraphics*) override {}
        void DrawItems(CGraphics*) override {}
    } list(w.factory);
    EXPECT_EQ(list.m_bShowBack, 0);
    EXPECT_EQ(list.m_bShowNext, 0);
    EXPECT_EQ(list.m_nMenuWord, 99);
    list.m_nItemCount = 10;
    list.m_nCurItem = 0;
    list.OnItemMoveUp();
    EXPECT_EQ(list.m_nCurItem, 0);
    // Nine steps reach the last of ten items, and the three further ones must change nothing.
    for (int i = 0; i < 12; ++i) list.OnItemMoveDown();
    EXPECT_EQ(list.m_nCurItem, 9);
    EXPECT_EQ(list.m_nFirstRow, 4);  // rows 4 to 9 visible
    // Six steps up lead from item 9 to item 3. The visible rows stay at 4 to 9 until the selection
    // leaves them at the top, and then the first row follows it to 3.
    for (int i = 0; i < 6; ++i) list.OnItemMoveUp();
    EXPECT_EQ(list.m_nCurItem, 3);
    EXPECT_EQ(list.m_nFirstRow, 3);
}

// ---- the touch dispatch ----

struct TouchCase {
    // The cases below are filled in by position: after the regions come the finger's x and y, the
    // selected item, the silent flag and whether next is shown, then what is expected.
    const char* name;
    // The order matters: a later region lies on top of an earlier one, and the index of a region
    // is also its bit in the touch mask.
    std::vector<TouchFormat::Region> regions;
    int x, y;
    int item;  // selected before the release
    unsigned char noSound;
    unsigned char showNext;
    std::vector<std::string> events;
    int itemAfter;
    unsigned char pressed;
    std::vector<int> sounds;
};

class TouchDispatch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchDispatch, ReleaseActsOnTheTopmostRegion) {
    const TouchCase& c = GetParam();
    MenuWorld w;
    ProbeMenu* m = w.Place(kProbe, new ProbeMenu(w.factory));
    w.Layout(kProbe, c.regions);
    // Eight items make every item number used by the regions below a valid selection.
    m->m_nItemCount = 8;
    m->m_nCurItem = c.item;
    m->m_bShowNext = c.showNext;
    noSoundEffect = c.noSound;
    w.Finger(m, c.x, c.y, true);
    // Taken between the press and the release, because the mask describes what lies under the
    // finger while it is down.
    const unsigned mask = m->m_nTouchMask;
    w.Finger(m, c.x, c.y, false);
    EXPECT_EQ(m->events, c.events);
    EXPECT_EQ(m->m_nCurItem, c.itemAfter);
    EXPECT_EQ(m->m_nPressed, c.pressed);
    EXPECT_EQ(m->sounds, c.sounds);
    // Whenever the release led to something, the item selected before it is remembered. Where
    // nothing acted, the previous item is left unchecked.
    if (!c.events.empty() || c.pressed != CMenu::PRESSED_NONE) {
        EXPECT_EQ(m->m_nPrevItem, c.item);
    }
    // While the finger is down only the mask changes: one bit per region under it.
    unsigned expected = 0;
    // A region includes its left and top edges but not its right and bottom ones: a width of 100
    // from 0 covers 0 to 99. In the first case (60, 60) lies in both regions, which gives bits 0
    // and 1, so 3.
    for (size_t i = 0; i < c.regions.size(); ++i) {
        const TouchFormat::Region& r = c.regions[i];
        if (r.x <= c.x && c.x < r.x + r.w && r.y <= c.y && c.y < r.y + r.h) expected |= 1u << i;
    }
    EXPECT_EQ(mask, expected);
    // The flag is global, and some cases leave it set, so it is cleared for the tests that follow.
    noSoundEffect = 0;
}

const unsigned char kNone = CMenu::PRESSED_NONE, kNext = CMenu::PRESSED_NEXT, kBack = CMenu::PRESSED_BACK;

// The search runs from the last region to the first and goes on past a region that does not apply.
// A left region for item 2 is passed over while item 0 is selected, so the back region below it
// acts. The parameter 255 fits any selected item. Action 12 does nothing but end the search, which
// shields what lies under it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchDispatch,
    ::testing::Values(
        TouchCase{"LaterRegionWins",
                  {{0, 0, 100, 100, 3, 0}, {50, 50, 100, 100, 6, 0}},
                  60,
                  60,
                  0,
                  0,
                  1,
                  {},
                  0,
                  kBack,
                  {782}},
        TouchCase{"LeftForAnotherItemFallsThrough",
                  {{0, 0, 100, 100, 6, 0}, {0, 0, 100, 100, 1, 2}},
                  50,
                  50,
                  0,
                  0,
                  1,
                  {},
                  0,
                  kBack,
                  {782}},
        TouchCase{"LeftForTheSelectedItem",
                  {{0, 0, 100, 100, 6, 0}, {0, 0, 100, 100, 1, 2}},
                  50,
                  50,
                  2,
                  0,
                  1,
                  {"left"},
                  2,
                  kNone,
                  {783}},
        TouchCase{"RightForAnyItem", {{0, 0, 100, 100, 2, 255}}, 50, 50, 5, 0, 1, {"right"}, 5, kNone, {783}},
        TouchCase{"PressMovesThenPresses", {{0, 0, 100, 100, 0, 3}}, 50, 50, 1, 0, 1, {}, 3, kNext, {784}},
        TouchCase{"PressWithoutAMove", {{0, 0, 100, 100, 0, 3}}, 50, 50, 3, 0, 1, {}, 3, kNext, {784}},
        TouchCase{"Action12StopsTheSearch",
                  {{0, 0, 100, 100, 6, 0}, {0, 0, 100, 100, 12, 0}},
                  50,
                  50,
                  0,
                  0,
                  1,
                  {},
                  0,
                  kNone,
                  {}},
        TouchCase{"NextWhileHidden", {{0, 0, 100, 100, 5, 0}}, 50, 50, 0, 0, 0, {}, 0, kNone, {}},
        TouchCase{"ReleaseOutsideEveryRegion", {{0, 0, 100, 100, 5, 0}}, 300, 200, 0, 0, 1, {}, 0, kNone, {}},
        TouchCase{"PageDown", {{0, 0, 100, 100, 8, 0}}, 50, 50, 0, 0, 1, {"page down"}, 0, kNone, {783}},
        TouchCase{"SelectWithoutPressing", {{0, 0, 100, 100, 9, 4}}, 50, 50, 0, 0, 1, {}, 4, kNone, {783}},
        // The silent flag: a move to items 2 to 4 goes no further; to others it goes on and clears it.
        TouchCase{"SilentMoveToItem2", {{0, 0, 100, 100, 0, 2}}, 50, 50, 0, 1, 1, {}, 1, kNone, {}},
        TouchCase{"SilentMoveToItem4", {{0, 0, 100, 100, 0, 4}}, 50, 50, 0, 1, 1, {}, 3, kNone, {}},
        TouchCase{"SilentMoveToItem5", {{0, 0, 100, 100, 0, 5}}, 50, 50, 0, 1, 1, {}, 5, kNext, {784}},
        // Without a move: item 5 clears the flag and presses, any other stops before the press.
        TouchCase{"SilentItem5Selected", {{0, 0, 100, 100, 0, 5}}, 50, 50, 5, 1, 1, {}, 5, kNext, {784}},
        TouchCase{"SilentItem3Selected", {{0, 0, 100, 100, 0, 3}}, 50, 50, 3, 1, 1, {}, 3, kNone, {}}),
    [](const ::testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

TEST(TouchDispatch, SilencedMenusPressWithoutTheirSound) {
    struct Case {
        int menu;
        std::vector<int> sounds;
    };
    // The pause menu plays its own effect for item 0 only; the confirmation menu none.
    for (const Case& c : {Case{CMenuFactory::MENU_PAUSE, {786}}, Case{CMenuFactory::MENU_CONFIRM, {}}}) {
        // A new world for each menu starts with item 0 selected, so the region for item 0 is a
        // press without a move.
        MenuWorld w;
        ProbeMenu* m = w.Place(c.menu, new ProbeMenu(w.factory));
        w.Layout(c.menu, {{0, 0, 100, 100, 0, 0}});
        m->m_nItemCount = 3;
        // The sound belongs to the release and not to the action six frames later, so one tap is
        // enough to hear it.
        w.Tap(m, 50, 50);
        EXPECT_EQ(m->m_nPressed, kNext) << c.menu;
        EXPECT_EQ(m->sounds, c.sounds) << c.menu;
    }
}

}  // namespace
