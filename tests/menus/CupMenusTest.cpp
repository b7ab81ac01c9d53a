// The cup and league set-up: the flag pages' and the wheel's drags and flings on recorded finger
// paths, the picker's dispatch by purpose through a recording store and its way back, the unlocked
// teams of area 4, the settings' locked rows and ball, the wheel's types.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "../display/DisplayFixture.h"
#include "HeadlessGame.h"
#include "MenuWorld.h"
#include "SampleContent.h"
#include "ScriptedRandom.h"
#include "StoreMenusFixture.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/STrophyInfo.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/cup/BallPreview.h"
#include "game/menu_iphone/cup/CupLeagueMainMenu.h"
#include "game/menu_iphone/cup/CupLeagueModeMenu.h"
#include "game/menu_iphone/cup/CupLeagueSettingsMenu.h"
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include "game/menu_iphone/cup/FlagPages.h"
#include "game/menu_iphone/cup/GameOverMenu.h"
#include "game/menu_iphone/cup/KVLeagueMenus.h"
#include "game/menu_iphone/cup/MLCheatMenu.h"
#include "game/menu_iphone/cup/ManualGroupMenu.h"
#include "game/menu_iphone/cup/ResultScreens.h"
#include "game/menu_iphone/cup/RoundMenus.h"
#include "game/menu_iphone/cup/SeasonResultsMenu.h"
#include "game/menu_iphone/lineup/PlayerPreview.h"
#include "host/Host.h"
#include "m3d/M3DXAnimationSet.h"

using kvtest::MenuWorld;
using kvtest::ProbeMenu;
using F = CMenuFactory;

namespace {

// A probe that also records the four item moves.
class MoveProbe : public ProbeMenu {
public:
    // ProbeMenu keeps the log of calls in events, and this class adds two words to it. The row
    // drags of the flag pages show up as these two, the column drags as the base's "left".
    explicit MoveProbe(CMenuFactory* f) : ProbeMenu(f) {}
    void OnItemMoveUp() override { events.push_back("up"); }
    void OnItemMoveDown() override { events.push_back("down"); }
};

// A finger on the flag pages: one pad sample per frame goes to one CFlagPageTouch, and the moves
// it makes collect in probe->events. Pad, page and world live as long as the struct, so the start
// point and the offsets carry over from one Frame to the next.
struct FingerPath {
    CTouchpad pad;
    FlagPages::CFlagPageTouch page;
    MoveProbe* probe;
    MenuWorld w;
    FingerPath() { probe = w.Place(0, new MoveProbe(w.factory)); }
    // The pad has to take the new sample before the page is updated, because the page works from
    // the pad. MenuMoves passes the steps of the page on to the probe as item moves.
    void Frame(int x, int y, bool down) {
        pad.Update(static_cast<float>(x), static_cast<float>(y), down);
        FlagPages::MenuMoves moves(*probe);
        page.UpdateTouchTeamPage(pad, moves, false);
    }
    // Joins the moves in the order they came, so one string comparison checks their number and
    // their order together. It gives "" when nothing has moved.
    std::string Events() const {
        std::string s;
        for (const std::string& e : probe->events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

// Follows one row drag without lifting the finger, so each expected value builds on the frame
// before it. The distance d is measured from m_nStartX, which is 300 until the drag is re-based.
TEST(FlagPages, RowDragStepsPastTenUndoesInsideAndRebasesPastEightyTwo) {
    FingerPath f;
    f.Frame(300, 60, true);
    f.Frame(309, 60, true);  // 9 px: no step yet
    EXPECT_EQ(f.Events(), "");
    EXPECT_EQ(f.page.m_nRowOffset, 9);
    f.Frame(311, 60, true);  // 11 px (and the edge bonus of (311 - 310) / 150 = 0): one step down
    EXPECT_EQ(f.Events(), "down");
    // The flag is 1 while the step can still be taken back by moving inside the threshold again.
    EXPECT_EQ(FlagPages::g_bIsChangeFlag, 1);
    // The item that is now current lies 72 px further on, so the offset drops by 72 in the same
    // frame, from 11 to -61. The picture therefore stays under the finger instead of jumping by an
    // item.
    EXPECT_EQ(f.page.m_nRowOffset, 11 - 72);
    f.Frame(305, 60, true);  // back inside: undone
    EXPECT_EQ(f.Events(), "down up");
    EXPECT_EQ(FlagPages::g_bIsChangeFlag, 0);
    // Past 82 px the step becomes final: the flag is cleared and the start moves to 390 - 9 = 381.
    // The 9 px that remain are under the threshold of 10, so a resting finger makes no second
    // step.
    f.Frame(390, 60, true);  // 90 px: the step again, then re-based 9 px back
    EXPECT_EQ(f.Events(), "down up down");
    EXPECT_EQ(FlagPages::g_bIsChangeFlag, 0);
    EXPECT_EQ(f.page.m_nRowOffset, 9);
    EXPECT_EQ(f.page.m_nStartX, 381);
    // The start is 381 now, so d is 200 - 381 = -181. The edge term is an integer division, -110 /
    // 150 = 0, and adds nothing. Although 181 px is more than two items wide, a frame makes one
    // step, and the drag is re-based with -9 left.
    f.Frame(200, 60, true);  // far to the left: one step up, d = -181 + (200 - 310) / 150
    EXPECT_EQ(f.Events(), "down up down up");
    EXPECT_EQ(f.page.m_nRowOffset, -9);
}

// Shows that the column reacts one frame later than the row: the threshold is tested on the offset
// stored by the frame before, not on the new finger position.
TEST(FlagPages, ColumnDragStepsAnAreaAtTwentyThreeAndKeepsTwentyTwo) {
    FingerPath f;
    f.Frame(50, 150, true);
    // The point of the first touch chooses the axis for the whole drag: (50, 150) lies on the
    // column, while the row tests start at (300, 60). The drag type belongs to the namespace, not
    // to the page object.
    EXPECT_EQ(FlagPages::nDragType, 1);
    f.Frame(50, 128, true);  // -22
    f.Frame(50, 127, true);  // the offset read is the previous frame's -22: no step
    EXPECT_EQ(f.Events(), "");
    EXPECT_EQ(f.page.m_nColumnOffset, -23);
    // The start becomes 126 - 22 = 104, so the finger is now 22 px on the other side of it. The
    // sign of the offset flips because the new area slides in from the opposite edge.
    f.Frame(50, 126, true);  // -23 seen: the next area, 22 px kept
    EXPECT_EQ(f.Events(), "left");
    EXPECT_EQ(f.page.m_nColumnOffset, 22);
    EXPECT_EQ(f.page.m_nStartY, 126 - 22);
}

struct FlingCase {
    const char* name;
    bool row;
    // frames counts the samples with the finger still at the start point, the first touch
    // included. The jump by dx, dy and the release are one more sample each.
    int dx, dy, frames;
    bool flings;
};

class Flings : public ::testing::TestWithParam<FlingCase> {};

// Plays a press, a single jump and a release, and checks whether the release starts a fling.
// Length and time must both fit, and the time is varied by holding the finger still before the
// jump.
TEST_P(Flings, OnlyQuickLongDrags) {
    const FlingCase& c = GetParam();
    FingerPath f;
    const int x0 = c.row ? 300 : 50, y0 = c.row ? 60 : 150;
    f.Frame(x0, y0, true);
    // The first touch is already one sample, so the loop adds frames - 1 more. With frames = 1 it
    // does not run.
    for (int i = 1; i < c.frames; ++i) f.Frame(x0, y0, true);
    f.Frame(x0 + c.dx, y0 + c.dy, true);
    // The release repeats the last position, so it adds no distance and only leaves the decision
    // about the fling.
    f.Frame(x0 + c.dx, y0 + c.dy, false);
    EXPECT_EQ(f.page.m_Fling.active, c.flings);
    if (c.flings) {
        // A fling gets three steps whatever its length: 80 px on the column give the same number
        // as 200 px on the row.
        EXPECT_EQ(f.page.m_Fling.steps, 3);
        EXPECT_EQ(f.page.m_bFlingOnRow, c.row);
    }
    // The release clears both offsets, whether a fling follows or not. A fling therefore starts
    // from rest.
    EXPECT_EQ(f.page.m_nRowOffset, 0);
    EXPECT_EQ(f.page.m_nColumnOffset, 0);
}

// The pairs sit on both sides of each limit: 150 and 149 px on the row, 80 and 79 px on the
// column, 9 and 10 still frames. RowLeft shows that the length counts without its sign.
INSTANTIATE_TEST_SUITE_P(Releases, Flings,
                         ::testing::Values(FlingCase{"RowLongQuick", true, 150, 0, 1, true},
                                           FlingCase{"RowJustShort", true, 149, 0, 1, false},
                                           FlingCase{"RowLeft", true, -160, 0, 1, true},
                                           FlingCase{"RowTooSlow", true, 200, 0, 10, false},
                                           FlingCase{"RowNineFrames", true, 200, 0, 9, true},
                                           FlingCase{"ColumnLong", false, 0, 80, 1, true},
                                           FlingCase{"ColumnJustShort", false, 0, 79, 1, false}),
                         [](const ::testing::TestParamInfo<FlingCase>& i) { return std::string(i.param.name); });

// The frames a fling takes and the item steps it made, run until it ends.
std::vector<int> RunFling(const FlagPages::Axis& axis, int dir, int steps, std::vector<int>* offsets) {
    // Works on a bare Fling without pad or menu, so the frame numbers depend on the axis, the
    // direction and the steps alone.
    FlagPages::Fling fl;
    fl.Start(dir, steps);
    int offset = 0;
    std::vector<int> taken;
    // The limit of 1000 frames turns a fling that never ends into a failed expectation below
    // instead of a test that hangs.
    for (int frame = 0; fl.active && frame < 1000; ++frame) {
        // Frame returns a value other than 0 in the frame that makes an item step. The frames
        // count from 0, so an entry of 7 means the eighth frame.
        if (fl.Frame(offset, axis)) taken.push_back(frame);
        if (offsets) offsets->push_back(offset);
    }
    // A fling ends only with the picture at rest, so both must hold: it is no longer active and no
    // offset is left over.
    EXPECT_FALSE(fl.active);
    EXPECT_EQ(offset, 0);
    return taken;
}

// The expected frames follow from item size / speed. On the row, 72 / 9 = 8 frames end at frame 7,
// 8 more at 15, and 72 / 4 = 18 more at 33. The column covers 50 px at 5 px, the wheel 100 px at
// 10 and then 5 px.
TEST(FlagPages, FlingSpeedsBySteps) {
    const FlagPages::Params p;
    std::vector<int> offsets;
    // Row: 9 px a frame with 3 and 2 steps left (72 px: 8 frames each), then 4 px (18 frames).
    EXPECT_EQ(RunFling(p.row, 1, 3, &offsets), (std::vector<int>{7, 15, 33}));
    EXPECT_EQ(offsets[0], 9);
    // Frame 16 is the first one after the second step. The offset is back at 0 by then, so the
    // value read here is the slower speed itself.
    EXPECT_EQ(offsets[16], 4);
    // Column: 5 px a frame while steps are left: 10 frames an area.
    EXPECT_EQ(RunFling(p.column, -1, 3, nullptr), (std::vector<int>{9, 19, 29}));
    // The wheel: 10 px with 3 steps, 5 px with 2 and 1: 10, 20 and 20 frames.
    EXPECT_EQ(RunFling(FlagPages::CWheelTouch::kAxis, 1, 3, nullptr), (std::vector<int>{9, 29, 49}));
}

// With no steps left a fling only brings the picture back to rest, 1 px a frame: -3, -2, -1, 0. It
// stays active until the offset is exactly 0, and it moves no item on the way, which is why Frame
// returns 0.
TEST(FlagPages, AfterTheLastStepTheOffsetCreepsBackToRestAtZero) {
    FlagPages::Fling fl;
    fl.Start(-1, 0);
    int offset = -3;
    EXPECT_EQ(fl.Frame(offset, FlagPages::Params().row), 0);
    EXPECT_EQ(offset, -2);
    fl.Frame(offset, FlagPages::Params().row);
    fl.Frame(offset, FlagPages::Params().row);
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(fl.active);
}

// The wheel has the same kind of drag and fling as the flag pages, but with its own limit and with
// page turns instead of item moves.
TEST(FlagPages, TheWheelTurnsPastFortyNineAndFlingsQuickLongDrags) {
    MenuWorld w;
    ProbeMenu* probe = w.Place(0, new ProbeMenu(w.factory));
    CTouchpad pad;
    FlagPages::CWheelTouch wheel;
    // Pad first, then wheel, as the wheel reads the new sample. The x stays at 150 because only
    // the vertical way counts here.
    auto frame = [&](int y, bool down) {
        pad.Update(150.0f, static_cast<float>(y), down);
        wheel.UpdateTouch(pad, *probe);
    };
    frame(200, true);
    frame(151, true);  // -49: not yet
    EXPECT_TRUE(probe->events.empty());
    // As on the flag column, the offset changes its sign with the step: 50 px up become 49 px on
    // the other side, which the wheel still has to travel.
    frame(150, true);  // -50: page up, 49 kept
    EXPECT_EQ(probe->events, (std::vector<std::string>{"page up"}));
    EXPECT_EQ(wheel.m_nOffset, 49);
    // The fling is judged on the whole way from the first touch, 200 - 110 = 90 px, so the page
    // turned during the drag does not shorten it. The finger went up, so dir is -1.
    frame(110, false);  // 90 px in 3 frames: a fling
    EXPECT_TRUE(wheel.m_Fling.active);
    EXPECT_EQ(wheel.m_Fling.steps, 3);
    EXPECT_EQ(wheel.m_Fling.dir, -1);
}

// ---- the picker ----

class RecordingStore : public CPickerStore {
public:
    // Each override writes down its call with the arguments and does nothing else. The tournament
    // of the fixture stays as it is, and the log shows exactly what the picker asked of its store.
    void InitTournament(uint16_t team) override { calls.push_back("InitTournament " + std::to_string(team)); }
    bool SaveTournament() override {
        calls.push_back("SaveTournament");
        return true;
    }
    // The arguments are logged in the order source team, target team, slot. The result 1 lets the
    // picker go on to Save, which the EditorTarget case expects right after it.
    int TransferPlayerByIndex(int from, int to, int slot) override {
        calls.push_back("TransferPlayerByIndex " + std::to_string(from) + " " + std::to_string(to) + " " +
                        std::to_string(slot));
        return 1;
    }
    bool Save() override {
        calls.push_back("Save");
        return true;
    }
    void RegistPlayerNation(uint8_t nation) override {
        calls.push_back("RegistPlayerNation " + std::to_string(nation));
    }
    int DoTransfer(int team) override {
        calls.push_back("DoTransfer " + std::to_string(team));
        return 0;
    }
    // Logged under the name SetMyTeamId, so the expected strings have to use that name and not the
    // one of the method.
    void SetKVLeagueTeam(uint16_t team) override { calls.push_back("SetMyTeamId " + std::to_string(team)); }
    // Joins with "; ", the separator used in the expected strings of the tables. A call too many,
    // missing or out of order makes the comparison fail.
    std::string All() const {
        std::string s;
        for (const std::string& c : calls) s += (s.empty() ? "" : "; ") + c;
        return s;
    }
    std::vector<std::string> calls;
};

class Picker : public kvtest::StoreMenusTest {
protected:
    // Into the picker from menu `from` with a purpose, in a competition of a type (CL_NONE: none).
    CCupTeamSelectionMenu* Enter(int purpose, int type, int from = F::MENU_CUP_LEAGUE_SETTINGS) {
        // The competition must exist before the picker opens, since the picker sets up its page
        // for it on entry. For the own league NewTournament is left out: it is entered but not set
        // up.
        if (type != CL_NONE) {
            m_pStore->EnterTournament(static_cast<CL_TYPE>(type));
            if (type != CL_KV_LEAGUE) m_pStore->NewTournament();
        }
        // Stands in for the menu the picker is opened from, without running that menu. GoBack
        // depends on it: with purpose 10 it returns to 35 or to 42, whichever was set here.
        w->factory->m_nCurMenu = static_cast<unsigned char>(from);
        w->factory->m_nPurpose = static_cast<signed char>(purpose);
        w->factory->ChangeMenu(F::MENU_CUP_TEAM_SELECTION, 0, 0);
        auto* m = static_cast<CCupTeamSelectionMenu*>(w->factory->GetCurrentMenu());
        // The recorder takes over only after the picker has been entered, so the entry does not
        // appear in the log. What is recorded starts with the first key of the test.
        m->m_pStore = &m_Recorder;
        return m;
    }
    // Widens the unsigned char to int, so it compares directly with the menu numbers and a failure
    // prints a number instead of a character.
    int Menu() const { return w->factory->m_nCurMenu; }
    RecordingStore m_Recorder;
};

// One press of GoNext: the state before it in the upper fields, what must have come of it from
// menu on.
struct NextCase {
    const char* name;
    int purpose, type, mode;
    int squad;      // the working team's squad size; -1 as loaded
    bool sameTeam;  // the editor's source team is the one chosen
    int menu;       // -1: the picker stays
    // Some purposes are used up by the choice and become -1, some stay, and others pass to a
    // follow-up purpose: 37 becomes 44, 45 or 46, depending on the edit mode.
    int purposeAfter;
    const char* calls;  // "%d" stands for the chosen team
    // Number of the text that explains why the picker stays, 0 when nothing was refused.
    // EditorOtherMode and Unlisted stay without any such text.
    int refusal;
};

class PickerNext : public Picker, public ::testing::WithParamInterface<NextCase> {};

// The chosen team is known only once the picker is open, so the tables carry a placeholder for it.
// A string without the placeholder comes back unchanged.
std::string WithTeam(const char* calls, int team) {
    std::string s = calls;
    // The search starts from the front again after each replacement. It ends because the digits
    // put in can never form a new "%d".
    for (size_t at; (at = s.find("%d")) != std::string::npos;) s.replace(at, 2, std::to_string(team));
    return s;
}

// Runs one row of the table. Everything the decision depends on is set after the entry, so that
// opening the picker cannot overwrite it.
TEST_P(PickerNext, DoesWhatThePurposeAsks) {
    const NextCase& c = GetParam();
    CCupTeamSelectionMenu* m = Enter(c.purpose, c.type);
    ASSERT_EQ(Menu(), F::MENU_CUP_TEAM_SELECTION);
    w->factory->m_nEditMode = c.mode;
    // This 4 is the slot that comes back as the last argument of "TransferPlayerByIndex 200 %d 4".
    w->factory->m_nPlayerIndex = 4;
    // Read before GoNext, because that call may leave the picker, and the expected log needs the
    // team that was chosen at this moment.
    const int team = m->ChosenTeam();
    ASSERT_GE(team, 0);
    // 200 is simply a team other than the chosen one, the normal case for a transfer. Only
    // EditorTargetSame makes both equal, to be refused with 1479.
    w->factory->m_nSourceTeam = c.sameTeam ? team : 200;
    // GetCurTeamValue gives a reference to the picker's working copy, so this changes the squad
    // size the picker tests. In mode 1, 20 players pass for source and target, 16 are too few for
    // a source (1477) and 26 too many for a target (1478).
    if (c.squad >= 0) m->GetCurTeamValue().team.m_nSquadCount = static_cast<uint8_t>(c.squad);
    m->GoNext();
    EXPECT_EQ(Menu(), c.menu < 0 ? static_cast<int>(F::MENU_CUP_TEAM_SELECTION) : c.menu);
    EXPECT_EQ(w->factory->m_nPurpose, static_cast<signed char>(c.purposeAfter));
    EXPECT_EQ(m_Recorder.All(), WithTeam(c.calls, team));
    EXPECT_EQ(m->m_nRefusal, c.refusal);
    if (c.refusal) {
        EXPECT_EQ(m->HintText(), c.refusal);
    }
    // After each case the squad order must be the identity, place i holding i, in the refused
    // cases too.
    for (int i = 0; i < F::SQUAD_ORDER; ++i) EXPECT_EQ(w->factory->m_nOrder[i], i);
}

// Short names that keep the table in columns: N for no competition, S for a squad size left as it
// was loaded.
const int N = CL_NONE, S = -1;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Purposes, PickerNext, ::testing::Values(
    NextCase{"CupRoad", 7, CL_WORLD_CUP, 1, S, false, 19, -1, "InitTournament %d; SaveTournament", 0},
    NextCase{"LeagueRoad", 7, CL_LEAGUE_SPAIN, 1, S, false, 19, -1, "InitTournament %d; SaveTournament", 0},
    NextCase{"ChampionsMatrix", 7, CL_CHAMPIONS_CUP, 1, S, false, 19, -1, "InitTournament %d; SaveTournament", 0},
    NextCase{"CupRoadOwnLeague", 7, CL_KV_LEAGUE, 1, S, false, 35, -1, "InitTournament %d; SaveTournament", 0},
    NextCase{"ManualGroups", 8, CL_WORLD_CUP, 1, S, false, 17, 8, "", 0},
    NextCase{"OwnLeagueNew", 10, N, 1, S, false, 35, -1, "InitTournament %d; SaveTournament", 0},
    NextCase{"ClubCareer", 13, CL_MASTER_LEAGUE, 1, S, false, 79, 13, "InitTournament %d; SaveTournament", 0},
    NextCase{"Nationality", 20, CL_BECOME_LEGEND, 1, S, false, 89, 20, "RegistPlayerNation %d", 0},
    NextCase{"LegendTransfer", 24, CL_BECOME_LEGEND, 1, S, false, 96, 24, "DoTransfer %d", 0},
    NextCase{"EditorSourceEmpty", 36, N, 2, S, false, 75, 36, "", 0},
    NextCase{"EditorSource", 36, N, 1, 20, false, 69, 36, "", 0},
    NextCase{"EditorSourceFew", 36, N, 1, 16, false, -1, 36, "", 1477},
    NextCase{"EditorTarget", 37, N, 1, 20, false, 69, 44, "TransferPlayerByIndex 200 %d 4; Save", 0},
    NextCase{"EditorTargetFull", 37, N, 1, 26, false, -1, 37, "", 1478},
    NextCase{"EditorTargetSame", 37, N, 1, 20, true, -1, 37, "", 1479},
    NextCase{"EditorSwap", 37, N, 2, S, false, 69, 45, "", 0},
    NextCase{"EditorEmpty", 37, N, 3, S, false, 75, 46, "", 0},
    NextCase{"EditorOtherMode", 37, N, 4, S, false, -1, 37, "", 0},
    NextCase{"LineUp", 38, N, 1, S, false, 70, 38, "", 0},
    NextCase{"Strategy", 39, N, 1, S, false, 71, 39, "", 0},
    NextCase{"RenamePlayers", 40, N, 1, S, false, 69, 40, "", 0},
    NextCase{"RenameFirst", 41, N, 1, S, false, 73, 41, "", 0},
    NextCase{"RenameSecond", 42, N, 1, S, false, 73, 42, "", 0},
    NextCase{"Renamed", 48, N, 1, S, false, 110, 35, "", 0},
    NextCase{"Training", 6, N, 1, S, false, 22, 6, "", 0},
    NextCase{"Unlisted", 47, N, 1, S, false, -1, 47, "", 0}),
    [](const ::testing::TestParamInfo<NextCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(Picker, OwnLeagueWithASaveSetsTheTeamOfTheSavedLeague) {
    // Leaves a saved own league behind, made with the real store. Exiting at the end matters: the
    // picker has to find the league through the save, not because it is still the current one.
    m_pStore->EnterTournament(CL_KV_LEAGUE);
    ASSERT_TRUE(m_pStore->NewTournament());
    m_pStore->InitTournament(150);
    ASSERT_TRUE(m_pStore->SaveTournament());
    m_pStore->ExitTournament();
    // No type is passed, so the fixture enters no competition. The current tournament asked for
    // two lines below can only come from the picker's own entry.
    CCupTeamSelectionMenu* m = Enter(10, CL_NONE);
    EXPECT_TRUE(m->m_bHasSaved);
    EXPECT_TRUE(CTournament::GetCurTournament()->GetAutoSave());
    m->GoNext();
    EXPECT_EQ(Menu(), F::MENU_KVLEAGUE_MAIN);
    // Compare the case OwnLeagueNew with the same purpose 10: without a save the picker calls
    // InitTournament, with one it only changes the team and keeps the league.
    EXPECT_EQ(m_Recorder.All(), "SetMyTeamId " + std::to_string(m->ChosenTeam()) + "; SaveTournament");
}

TEST_F(Picker, OwnClubAmongOtherClubsShowsTheMessageUntilOk) {
    CCupTeamSelectionMenu* m = Enter(14, CL_MASTER_LEAGUE);
    // Goes to the real store and not to the recorder, so it makes the club under the cursor the
    // user's own without appearing in the log. The last line of the test can therefore expect an
    // empty log.
    m_pStore->InitTournament(static_cast<uint16_t>(m->ChosenTeam()));
    m->GoNext();
    EXPECT_TRUE(m->m_bOwnTeamMessage);
    EXPECT_EQ(m->m_nTouchPage, CCupTeamSelectionMenu::TOUCH_PAGE_MESSAGE);
    EXPECT_EQ(m->m_bShowBack, 0);
    m->GoBack();  // refused while the message is up
    EXPECT_EQ(Menu(), F::MENU_CUP_TEAM_SELECTION);
    // While the message is up, the next key means OK: it closes the message and gives the back key
    // its function again, but chooses nothing. The user is still in the picker afterwards.
    m->GoNext();  // OK
    EXPECT_FALSE(m->m_bOwnTeamMessage);
    EXPECT_EQ(m->m_bShowBack, 1);
    EXPECT_EQ(m->m_nNextLabel, 1);
    EXPECT_EQ(Menu(), F::MENU_CUP_TEAM_SELECTION);
    // Moves off the own club, as the same choice would bring the message again.
    m->OnItemMoveUp();
    const int other = m->ChosenTeam();
    m->GoNext();
    EXPECT_EQ(Menu(), 100);
    // The club picked to look at goes into TEAM_MINE although it is not the user's. The menu that
    // follows takes its team from there.
    EXPECT_EQ(w->factory->m_TeamValues[F::TEAM_MINE].nTeamID, other);
    EXPECT_EQ(m_Recorder.All(), "");
}

// One press of GoBack. from is the menu the picker was opened from, modeAfter the edit mode that
// must be left behind.
struct BackCase {
    const char* name;
    int purpose, mode, from;
    int menu;  // -1: stays
    int purposeAfter, modeAfter;
};

class PickerBack : public Picker, public ::testing::WithParamInterface<BackCase> {};

// Runs without a competition, so the way back depends on purpose, edit mode and origin alone.
TEST_P(PickerBack, LeadsWhereThePurposeCameFrom) {
    const BackCase& c = GetParam();
    CCupTeamSelectionMenu* m = Enter(c.purpose, CL_NONE, c.from);
    w->factory->m_nEditMode = c.mode;
    m->GoBack();
    EXPECT_EQ(Menu(), c.menu < 0 ? static_cast<int>(F::MENU_CUP_TEAM_SELECTION) : c.menu);
    EXPECT_EQ(w->factory->m_nPurpose, static_cast<signed char>(c.purposeAfter));
    // Most rows keep the edit mode. Leaving the choice of the source resets it to 0, and a target
    // in mode 4 falls back to mode 2 together with purpose 36.
    EXPECT_EQ(w->factory->m_nEditMode, c.modeAfter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Purposes, PickerBack, ::testing::Values(
    BackCase{"Training", 6, 1, 11, 11, 6, 1},
    BackCase{"OwnLeague", 10, 1, 35, 35, -1, 1},
    BackCase{"OwnLeagueFromRules", 10, 1, 42, 42, -1, 1},
    BackCase{"ClubOwn", 13, 1, 84, 84, 13, 1},
    BackCase{"ClubOther", 14, 1, 79, 79, 14, 1},
    BackCase{"Nationality", 20, 1, 87, 87, 20, 1},
    BackCase{"LegendTransfer", 24, 1, 95, 95, 24, 1},
    BackCase{"EditorSource", 36, 1, 110, 110, 35, 0},
    BackCase{"EditorTargetMode1", 37, 1, 69, 69, 36, 1},
    BackCase{"EditorTargetMode2", 37, 2, 75, 75, 36, 2},
    BackCase{"EditorTargetMode4", 37, 4, 75, 75, 36, 2},
    BackCase{"EditorTargetMode3", 37, 3, 75, -1, 37, 3},
    BackCase{"LineUp", 38, 1, 110, 110, 35, 1},
    BackCase{"RenamePlayers", 40, 1, 109, 109, 35, 1},
    BackCase{"Renamed", 48, 1, 73, -1, 48, 1},
    BackCase{"CupRoad", 7, 1, 123, 123, 7, 1},
    BackCase{"GroupRoad", 8, 1, 123, 123, 8, 1}),
    [](const ::testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(Picker, UnlockedTeamsLengthenAreaFour) {
    // A TeamValue of its own is enough here, since both functions are static and take the number
    // of unlocked teams as an argument.
    TeamValue v;
    v.nArea = 4;
    v.nIndex = 11;
    CCupTeamSelectionMenu::UpdateTeamValueByArea(v, 3);
    // Area 4 has 9 fixed places, 0 to 8, and the unlocked teams follow them: 9 + 3 = 12. Position
    // 11 is the third unlocked team, 248, and position 9 further down is the first, 246.
    EXPECT_EQ(CCupTeamSelectionMenu::AreaCount(4, 3), 12);
    EXPECT_EQ(v.nTeamID, 248);
    v.nIndex = 9;
    CCupTeamSelectionMenu::UpdateTeamValueByArea(v, 1);
    EXPECT_EQ(v.nTeamID, 246);
    // None unlocked: down from position 0 of area 4 comes to its last, position 8.
    CCupTeamSelectionMenu* m = Enter(38, CL_NONE);
    // A reference to the working copy, so the position set here is where the cursor stands, and
    // the result of the move can be read from it.
    TeamValue& cur = m->GetCurTeamValue();
    cur.nArea = 4;
    cur.nIndex = 0;
    m->OnItemMoveDown();
    EXPECT_EQ(cur.nIndex, 8);
    // The last fixed team of the area is 68, while the unlocked ones start at 246. Numbers in this
    // area do not run on, so position and team number must not be converted by adding.
    EXPECT_EQ(cur.nTeamID, 68);
}

TEST_F(Picker, CompetitionsLockTheirPageAndSingleAreasKeepTheirArea) {
    CCupTeamSelectionMenu* m = Enter(7, CL_ASIA_CUP);
    EXPECT_EQ(m->m_nPage, 0);
    EXPECT_TRUE(m->m_bNationalLock);
    EXPECT_EQ(m->m_nAreaRows, 1);
    const int area = m->GetCurTeamValue().nArea;
    // Left would go to the next area and page down to another page. With one area row and a locked
    // page both have to leave the choice where it is.
    m->OnItemMoveLeft();
    m->OnItemPageDown();
    EXPECT_EQ(m->GetCurTeamValue().nArea, area);
    EXPECT_EQ(m->m_nPage, 0);
}

// ---- the settings and the wheel ----

class CupSettings : public Picker {
protected:
    // Sets the menu the settings are opened from directly, without entering it. The competition
    // must have been entered before, as the settings belong to the current one.
    CCupLeagueSettingsMenu* EnterSettings(int from) {
        w->factory->m_nCurMenu = static_cast<unsigned char>(from);
        w->factory->ChangeMenu(F::MENU_CUP_LEAGUE_SETTINGS, 0, 0);
        return static_cast<CCupLeagueSettingsMenu*>(w->factory->GetCurrentMenu());
    }
};

TEST_F(CupSettings, StartedCompetitionsLockLengthAndDifficulty) {
    m_pStore->EnterTournament(CL_WORLD_CUP);
    ASSERT_TRUE(m_pStore->NewTournament());
    // Giving the competition its team is what starts it. SettingsRoad leaves this call out and so
    // gets the settings before the game.
    m_pStore->InitTournament(12);
    CCupLeagueSettingsMenu* m = EnterSettings(F::MENU_CUP_LEAGUE_MAIN);
    EXPECT_FALSE(m->m_bBeforeGame);
    EXPECT_EQ(m->m_nItemCount, 4);  // no group drawing once started
    // Rows 0 and 1 are length and difficulty. The cursor may still stand on them, but moving right
    // must not change their value.
    for (int row : {0, 1}) {
        m->m_nCurItem = row;
        const int before = m->m_nValue[row];
        m->OnItemMoveRight();
        EXPECT_EQ(m->m_nValue[row], before) << row;
    }
    m->m_nCurItem = CCupLeagueSettingsMenu::ROW_AUTO_SAVE;
    m->OnItemMoveRight();
    EXPECT_EQ(m->m_nValue[CCupLeagueSettingsMenu::ROW_AUTO_SAVE], 1);
    // Until here the new setting was checked only in the menu's m_nValue. Leaving with GoNext
    // brings it to the tournament.
    m->GoNext();
    EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN);
    EXPECT_TRUE(CTournament::GetCurTournament()->GetAutoSave());
}

TEST_F(CupSettings, ABallChangeRebuildsTheBallAtOnce) {
    m_pStore->EnterTournament(CL_LEAGUE_SPAIN);
    CCupLeagueSettingsMenu* m = EnterSettings(F::MENU_LOAD_ARCHIVE);
    m->m_nCurItem = CCupLeagueSettingsMenu::ROW_BALL;
    // Entering the menu may already have built a ball, so the test compares with this count and
    // not with a fixed number.
    const int builds = m->m_nBallBuilds;
    // Written straight into the row, past the code that handles a move. The one rebuild counted
    // below therefore belongs to the step from 11 to 10.
    m->m_nValue[CCupLeagueSettingsMenu::ROW_BALL] = 11;
    m->OnItemMoveLeft();
    EXPECT_EQ(m->m_nBallBuilds, builds + 1);
    EXPECT_EQ(m->m_nValue[CCupLeagueSettingsMenu::ROW_BALL], 10);
    EXPECT_STREQ(BallPreview::MeshName(10), "FootBall1.mesh");
    EXPECT_STREQ(BallPreview::MeshName(11), "FootBall2.mesh");
    EXPECT_STREQ(BallPreview::MeshName(8), "FootBall0.mesh");
}

// groups is the value of the row for drawing the groups: 0 at random, 1 by hand.
struct RoadCase {
    const char* name;
    int type, purpose, groups;
    int menu, purposeAfter;
};

class SettingsRoad : public CupSettings, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(SettingsRoad, BeforeTheGameLeadsOn) {
    const RoadCase& c = GetParam();
    m_pStore->EnterTournament(static_cast<CL_TYPE>(c.type));
    m_pStore->NewTournament();
    w->factory->m_nPurpose = static_cast<signed char>(c.purpose);
    CCupLeagueSettingsMenu* m = EnterSettings(F::MENU_LOAD_ARCHIVE);
    EXPECT_TRUE(m->m_bBeforeGame);
    // The fifth row, the group drawing, exists only for cups that can be drawn by hand. All other
    // competitions have four.
    EXPECT_EQ(m->m_nItemCount, CCupLeagueSettingsMenu::IsManualCup() ? 5 : 4);
    // Set even where the row is not shown. The Asia cup with a 1 here must still take the random
    // road, to menu 16 with purpose 7, while the World Cup goes to 17 with purpose 8.
    m->m_nValue[CCupLeagueSettingsMenu::ROW_GROUPS] = c.groups;
    m->GoNext();
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(w->factory->m_nPurpose, static_cast<signed char>(c.purposeAfter));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Roads, SettingsRoad, ::testing::Values(
    RoadCase{"WorldCupRandom", CL_WORLD_CUP, 0, 0, 16, 7},
    RoadCase{"WorldCupByHand", CL_WORLD_CUP, 0, 1, 17, 8},
    RoadCase{"AsiaCupIgnoresGroups", CL_ASIA_CUP, 0, 1, 16, 7},
    RoadCase{"League", CL_LEAGUE_SPAIN, 1, 0, 16, 7},
    RoadCase{"ClubCareer", CL_MASTER_LEAGUE, 13, 0, 84, 13},
    RoadCase{"LegendCareer", CL_BECOME_LEGEND, 19, 0, 86, 19}),
    [](const ::testing::TestParamInfo<RoadCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST(CupLeagueMode, CupsAndLeaguesAndTheWheel) {
    MenuWorld w;
    LoadAll(w);
    // The wheel decides on entry whether it offers cups or leagues, so the purpose must be set
    // before the change of menu.
    w.factory->m_nPurpose = F::PURPOSE_LEAGUE;
    w.factory->ChangeMenu(F::MENU_CUP_LEAGUE_MODE, 0, 0);
    auto* m = static_cast<CCupLeagueModeMenu*>(w.factory->GetCurrentMenu());
    // Nine leagues with the types 6 to 14. The six cups checked at the end take the types 0 to 5.
    EXPECT_EQ(m->m_nItemCount, 9);
    EXPECT_EQ(m->m_nTouchPage, 1);
    EXPECT_EQ(m->CurrentType(), 6);
    m->OnItemPageDown();  // turns back past the first league to the last
    EXPECT_EQ(m->CurrentType(), 14);
    // The first turn passes the end, from 14 to 6, and the second one reaches 7.
    m->OnItemPageUp();
    m->OnItemPageUp();
    EXPECT_EQ(m->CurrentType(), 7);
    EXPECT_EQ(CCupLeagueModeMenu::nTeamQuantity[10], 18);
    EXPECT_EQ(CCupLeagueModeMenu::nTotalGames[1], 13);
    w.factory->m_nPurpose = F::PURPOSE_CUP;
    // Leaves the wheel for another menu first, so that the next change is a real entry that reads
    // the new purpose.
    w.factory->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
    w.factory->ChangeMenu(F::MENU_CUP_LEAGUE_MODE, 0, 0);
    EXPECT_EQ(m->m_nItemCount, 6);
    EXPECT_EQ(m->CurrentType(), 0);
}

}  // namespace

// ---- the groups by hand ----

class Groups : public Picker {
protected:
    // Opens the groups as the settings do when the user draws by hand, with purpose 8 and the
    // settings as the previous menu. Each call makes a new tournament, so a test can go through
    // several types.
    CManualGroupMenu* EnterGroups(int type) {
        m_pStore->EnterTournament(static_cast<CL_TYPE>(type));
        m_pStore->NewTournament();
        w->factory->m_nPurpose = 8;
        w->factory->m_nCurMenu = F::MENU_CUP_LEAGUE_SETTINGS;
        w->factory->ChangeMenu(17, 0, 0);
        return static_cast<CManualGroupMenu*>(w->factory->GetCurrentMenu());
    }
    // Drops the team under the cursor into slot i of the group shown.
    static void Place(CManualGroupMenu* m, int slot) {
        // The cursor is put one place before the slot, and the menu's own move brings it there, so
        // the code for moves runs as well. For slot 0 it starts at -1.
        m->m_nCurItem = slot - 1;
        m->OnItemMoveDown();
        m->GoNext();
    }
};

TEST_F(Groups, FourOrEightGroupsByType) {
    EXPECT_EQ(EnterGroups(CL_EUROPE_CUP)->GroupCount(), 4);
    EXPECT_EQ(EnterGroups(CL_WORLD_CUP)->GroupCount(), 8);
    CManualGroupMenu* m = EnterGroups(CL_CHAMPIONS_CUP);
    EXPECT_EQ(m->GroupCount(), 8);
    EXPECT_FALSE(m->m_Allowed.count(183));
    EXPECT_TRUE(m->m_Allowed.count(245));
    // Page up from group 0 goes round to the last of the eight groups, number 7.
    m->OnItemPageUp();
    EXPECT_EQ(m->m_nGroup, 7);
}

TEST_F(Groups, ReplacingTheUsersTeamMakesTheNewOneTheUsers) {
    CManualGroupMenu* m = EnterGroups(CL_EUROPE_CUP);
    const int first = m->CursorTeam();
    Place(m, 0);
    // The first team placed becomes the user's. From then on the user's team follows the slot when
    // that team is replaced, as the second half of the test shows.
    EXPECT_EQ(m->m_nUserTeam, first);
    Place(m, 1);  // the same team again: already placed, nothing changes
    EXPECT_EQ(m->Slot(0, 1), CManualGroupMenu::EMPTY);
    // OnMoveUp changes the team under the flag cursor. The slot cursor has moves of its own,
    // OnItemMoveUp and OnItemMoveDown.
    m->OnMoveUp();
    const int second = m->CursorTeam();
    ASSERT_NE(second, first);
    Place(m, 0);
    EXPECT_EQ(m->Slot(0, 0), second);
    EXPECT_EQ(m->m_nUserTeam, second);
    // The replaced team must also leave the set of placed teams, or it could not be placed in any
    // group again.
    EXPECT_FALSE(m->m_Placed.count(static_cast<uint16_t>(first)));
    // A team the cup does not take is refused.
    m->OnMoveUp();
    // Takes the team under the cursor out of the allowed ones, so the refusal can be checked
    // whatever team the cursor has reached.
    m->m_Allowed.erase(static_cast<uint16_t>(m->CursorTeam()));
    Place(m, 1);
    EXPECT_EQ(m->Slot(0, 1), CManualGroupMenu::EMPTY);
}

TEST_F(Groups, RandomFillOfEmptyGroupsMakesTheFirstDrawTheUsersAndShufflesAll) {
    CManualGroupMenu* m = EnterGroups(CL_EUROPE_CUP);
    {
        // The braces limit the planned numbers to the filling. What follows does not run under the
        // script any more.
        kvtest::ScriptedRandom random;
        // Thirty-two teams are free at first, so the first draw is an index from 0 to 31, and the
        // range shrinks by one per draw. Index 0 each time takes the teams 0 to 15 for the 16
        // slots.
        for (int n = 31; n >= 16; --n) random.Plan(0, n, 0);  // each draw takes the lowest id left
        // The shuffle goes from the last slot down and swaps each one with the slot drawn. The
        // first swap puts team 0 from slot 0 into slot 15, which no later swap touches; that is
        // slot 3 of group 3.
        for (int i = 15; i >= 1; --i) random.Plan(0, i, 0);   // the shuffle
        m->m_nCurItem = CManualGroupMenu::ITEM_RANDOM - 1;
        // Moving onto the item is enough to fill the groups; no GoNext is needed. The menu then
        // asks for confirmation, and the GoNext below is the answer.
        m->OnItemMoveDown();
    }
    EXPECT_TRUE(m->IsAllTeamSelect());
    EXPECT_EQ(m->m_nState, CManualGroupMenu::STATE_CONFIRM);
    EXPECT_EQ(m->m_nUserTeam, 0);
    EXPECT_EQ(m->Slot(3, 3), 0);  // every swap with the first slot carried team 0 to the last
    EXPECT_EQ(m->m_Placed.size(), 16u);
    m->GoNext();
    EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN);
    EXPECT_EQ(CTournament::GetCurTournament()->GetMyTeamId(), 0);
}

TEST_F(Groups, RandomFillKeepsHandPlacedTeamsAndTheirUser) {
    CManualGroupMenu* m = EnterGroups(CL_EUROPE_CUP);
    const int mine = m->CursorTeam();
    Place(m, 2);
    {
        kvtest::ScriptedRandom random;
        // One team is placed already, so 31 are free and 15 slots open: draws from 0..30 down to
        // 0..16. No numbers are planned for a shuffle, because it would carry the user's team out
        // of the slot it was given.
        for (int n = 30; n >= 16; --n) random.Plan(0, n, n);  // the highest id left; no shuffle
        m->RandomAll();
    }
    EXPECT_EQ(m->Slot(0, 2), mine);
    EXPECT_EQ(m->m_nUserTeam, mine);
    EXPECT_TRUE(m->IsAllTeamSelect());
}

TEST_F(Groups, AnEmptyRemainderLeavesSlotsEmptyInsteadOfTeamZeroTwice) {
    CManualGroupMenu* m = EnterGroups(CL_EUROPE_CUP);
    // Only two teams for 16 slots, so the supply runs out long before the groups are full.
    m->m_Allowed = {5, 6};
    {
        kvtest::ScriptedRandom random;
        random.Plan(0, 1, 1);  // 6; then 5 is the only one left
        random.AllowMore();    // the shuffle
        m->RandomAll();
    }
    int five = 0, six = 0, zero = 0, empty = 0;
    // Counts over all slots instead of looking at fixed ones, as the shuffle may have put the two
    // teams anywhere. The 14 empty ones are the 16 slots less those two.
    for (uint16_t t : m->m_Slots) {
        five += t == 5;
        six += t == 6;
        zero += t == 0;
        empty += t == CManualGroupMenu::EMPTY;
    }
    EXPECT_EQ(five, 1);
    EXPECT_EQ(six, 1);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(empty, 14);
    // Team 6 was drawn first, and the first draw into empty groups becomes the user's team.
    EXPECT_EQ(m->m_nUserTeam, 6);
}

TEST_F(Groups, BackLeavesWhenEmptyCancelsTheQuestionOrClears) {
    CManualGroupMenu* m = EnterGroups(CL_EUROPE_CUP);
    Place(m, 0);
    m->GoBack();  // browsing with a team placed: the groups are cleared
    EXPECT_TRUE(m->IsAllTeamUnSelect());
    EXPECT_EQ(m->m_nUserTeam, CManualGroupMenu::EMPTY);
    {
        // The result of the draws does not matter here, so any number is accepted. Only a full set
        // of groups is needed.
        kvtest::ScriptedRandom random;
        random.AllowMore();
        m->RandomAll();
    }
    // Sets the question directly, as RandomAll was called here without moving onto its item.
    m->m_nState = CManualGroupMenu::STATE_CONFIRM;
    m->GoBack();  // only the question goes
    EXPECT_EQ(m->m_nState, CManualGroupMenu::STATE_BROWSING);
    EXPECT_TRUE(m->IsAllTeamSelect());
    // The first back clears the full groups, and only the second one, with nothing placed, leaves
    // the menu. The purpose then returns from 8 to 0, the one for cups.
    m->GoBack();
    m->GoBack();  // empty: back to the settings
    EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_SETTINGS);
    EXPECT_EQ(w->factory->m_nPurpose, 0);
}

// ---- the hub and the round ----

TEST_F(Groups, TheHubOfAGroupPhaseLeadsToTheTablesAndTheFixtures) {
    m_pStore->EnterTournament(CL_WORLD_CUP);
    ASSERT_TRUE(m_pStore->NewTournament());
    m_pStore->InitTournament(12);
    w->factory->ChangeMenu(F::MENU_CUP_LEAGUE_MAIN, 0, 0);
    auto* hub = static_cast<CCupLeagueMainMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(hub->m_nTitleText, 1628);
    EXPECT_FALSE(hub->m_bOver);
    EXPECT_TRUE(hub->ShowsStandings());
    // The test compares with this value and not with a number, because the panel moves on with
    // each visit of the hub.
    const int panel = hub->m_nPanel;
    hub->m_nCurItem = CCupLeagueMainMenu::ROW_TABLES;
    hub->GoNext();
    EXPECT_EQ(Menu(), 82);
    w->factory->ChangeMenu(F::MENU_CUP_LEAGUE_MAIN, 0, 0);
    EXPECT_EQ(hub->m_nPanel, (panel + 1) % CCupLeagueMainMenu::PANELS);  // each visit the next panel
    hub->m_nCurItem = CCupLeagueMainMenu::ROW_NEXT;
    hub->GoNext();
    EXPECT_EQ(Menu(), 18);
    EXPECT_EQ(hub->m_nPanel, 1);  // 0, then the next one on leaving
    // A match is packed into one int, one team in the lower 16 bits and the other in the upper 16.
    // 0x0005000C, for example, holds the teams 12 and 5, and the hub puts the lower one into
    // TEAM_MINE.
    const int match = CTournament::GetCurTournament()->GetCurMatch();
    EXPECT_EQ(w->factory->m_TeamValues[F::TEAM_MINE].nTeamID, match & 0xFFFF);
    EXPECT_EQ(w->factory->m_TeamValues[F::TEAM_OTHER].nTeamID, (match >> 16) & 0xFFFF);
    auto* next = static_cast<CNextMatchMenu*>(w->factory->GetCurrentMenu());
    EXPECT_TRUE(next->m_bGrouped);
    EXPECT_EQ(next->m_nScroll, -100);
    // Sixteen fixtures, for example, take 16 + 8 = 24 lines. The division is exact only for an
    // even number of fixtures.
    EXPECT_EQ(next->Lines().size(), next->m_List.size() * 3 / 2);  // a header before every two fixtures
    next->GoNext();
    EXPECT_EQ(Menu(), 2);
    EXPECT_EQ(w->factory->m_nPurpose, -1);
}

TEST(TeamTree, OnlySixteenAndThirtyTwoTeamsScrollAndTheLeagueCupHasItsOwnName) {
    MenuWorld w;
    // Not placed in the factory, as both functions asked here work from the fields set below.
    CTeamTreeMenu tree(w.factory);
    for (size_t n : {8u, 16u, 32u}) {
        // Only the number of teams counts for the scroll range, so all of them may be team 0.
        tree.m_Teams.assign(n, 0);
        EXPECT_EQ(tree.MaxScroll(), n == 8 ? 0 : n == 16 ? 382 : 1156) << n;
    }
    tree.m_nIcon = CL_LEAGUE_CUP;
    EXPECT_EQ(tree.NameText(), 69);
    tree.m_nIcon = CL_AFRICA_CUP;
    EXPECT_EQ(tree.NameText(), 52);
}

// ---- the debug menu ----

class Cheat : public Groups {
protected:
    // Has to be called again before each row, because Run leaves the debug menu for the hub or the
    // career.
    CMLCheatMenu* EnterCheat() {
        w->factory->ChangeMenu(118, 0, 0);
        return static_cast<CMLCheatMenu*>(w->factory->GetCurrentMenu());
    }
    // A world cup whose first match the user plays away.
    void AwayWorldCup(uint16_t from = 0) {
        m_pStore->EnterTournament(CL_WORLD_CUP);
        // Tries one team after the other until one opens away. Each try needs a new tournament, as
        // InitTournament has already started the one before. The caller can start the search at a
        // later team to get a different user.
        for (uint16_t team = from; team < 32; ++team) {
            ASSERT_TRUE(m_pStore->NewTournament());
            m_pStore->InitTournament(team);
            if (!CTournament::GetCurTournament()->IsHomeTeam()) return;
        }
        // The fatal checks of GoogleTest return from the function they stand in, so this helper
        // has to return void.
        FAIL() << "no team plays its first match away";
    }
};

TEST_F(Cheat, ACareerOnlyRowLeavesACupAsItWas) {
    // Playing rounds draws random numbers that do not matter to these tests, so any draw is
    // accepted without a plan.
    kvtest::ScriptedRandom random;
    random.AllowMore();
    AwayWorldCup();
    IMatchRuler* r = CTournament::GetCurTournament();
    // The round is the sign of progress: a row that played a match in this cup would raise it.
    const int round = r->GetCurRound();
    for (int row : {9, 10, 11, 15, 17, 19}) {
        EnterCheat()->Run(row);
        EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN) << row;
        EXPECT_EQ(r->GetCurRound(), round) << row;
    }
}

TEST_F(Cheat, AWinAwayIsStoredTheirsThenMineWithScorersOfTheSquad) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    AwayWorldCup();
    IMatchRuler* r = CTournament::GetCurTournament();
    const uint16_t mine = r->GetMyTeamId();
    // Noted before the match. Afterwards the ruler stands one round further on, and the result has
    // to be fetched with the old number.
    const int round = r->GetCurRound();
    EnterCheat()->Run(CMLCheatMenu::WIN_ONE);
    EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN);
    EXPECT_EQ(r->GetCurRound(), round + 1);
    const MatchResult last = r->GetMyMatchResult(round);
    EXPECT_EQ(last.m_nAwayTeam, mine);
    // Results are stored as home and away, not as mine and theirs. The user plays away here, so
    // his 4:0 win reads 0 home and 4 away.
    EXPECT_EQ(last.m_nHomeScore, 0);
    EXPECT_EQ(last.m_nAwayScore, 4);
    std::vector<uint16_t> squad;
    CDataBase::GetTeamPlayIDs(mine, squad);
    int goals = 0;
    // The goals of the single players must add up to the score, so each of the four goals has a
    // scorer.
    for (const PlayerGoalAssist& line : r->GetTeamPlayerInfo(mine)) goals += line.m_nGoals;
    EXPECT_EQ(goals, 4);
    for (const PlayerGoalAssist& line : r->GetTeamPlayerInfo(mine))
        if (line.m_nGoals > 0) {
            // Players without a goal are passed over. Whoever scored must be in the squad that the
            // data base gives for the team.
            EXPECT_NE(std::find(squad.begin(), squad.end(), line.m_nPlayerID), squad.end()) << line.m_nPlayerID;
        }
}

TEST_F(Cheat, WinOneMatchInACareerGoesHomeWithoutAResult) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    m_pStore->EnterTournament(CL_MASTER_LEAGUE);
    ASSERT_TRUE(m_pStore->NewTournament());
    m_pStore->InitTournament(150);
    CComposeMatchRuler* c = CTournament::GetComposeRuler();
    // Copied before the run, so the comparison below is with the old date even though the ruler
    // stays the same object.
    const MatchDate before = c->GetCurDate();
    EnterCheat()->Run(CMLCheatMenu::WIN_ONE);
    EXPECT_EQ(Menu(), F::MENU_MASTER_LEAGUE);
    EXPECT_EQ(c->GetCurDate().m_nWeek, before.m_nWeek);
    EXPECT_EQ(c->GetCurDate().m_nDay, before.m_nDay);
}

TEST_F(Cheat, WinToFinalStopsBeforeTheLastRound) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    AwayWorldCup();
    IMatchRuler* r = CTournament::GetCurTournament();
    EnterCheat()->Run(CMLCheatMenu::WIN_TO_FINAL);
    // Rounds count from 0, so the last one is GetTotalRound() - 1. Being there with the game not
    // over means that the final is still to be played.
    EXPECT_EQ(r->GetCurRound() + 1, r->GetTotalRound());
    EXPECT_FALSE(r->IsGameOver());
    // -1 would mean that no match is waiting for the user.
    EXPECT_NE(r->GetCurMatch(), -1);  // the user is in the final
}

// ---- the result screens ----

TEST(TopTen, ShortListsStayPutAndAFlingNeedsMoreThanThreePixels) {
    MenuWorld w;
    CTopTenMenu* m = w.Place(29, new CTopTenMenu(w.factory));
    m->m_Lists.assign(3, std::vector<_OnePlayerScore>(20, _OnePlayerScore{1, 3}));
    m->m_nCurItem = 0;
    // The scroll range follows m_nCounts and not the size of the list, which holds 20 entries
    // throughout.
    m->m_nCounts[0] = 7;
    m->OnListScroll(-50);
    EXPECT_EQ(m->m_nScroll, 0);  // seven lines fit the view
    m->m_nCounts[0] = 20;
    m->OnListScroll(-1000);
    EXPECT_EQ(m->m_nScroll, 152 - 19 * 20);
    m->OnListScroll(5000);
    EXPECT_EQ(m->m_nScroll, 0);
    // Starts in the middle of the range, so the list could run either way. It presses at y = 150,
    // lets go dy further on and leaves the speed of the fling to be read.
    auto release = [&](int dy) {
        m->m_nScroll = -100;
        w.touch->Update(200.0f, 150.0f, true);
        m->UpdateTouchpad();
        w.touch->Update(200.0f, static_cast<float>(150 + dy), false);
        m->UpdateTouchpad();
    };
    release(-3);
    EXPECT_FLOAT_EQ(m->m_fFlingSpeed, 0.0f);
    release(-4);
    EXPECT_NEAR(m->m_fFlingSpeed, -184.0f * 6.5f / 183.0f, 1e-4);
    const int before = m->m_nScroll;
    w.touch->Update(200.0f, 146.0f, false);
    m->UpdateTouchpad();
    // The speed is about -6.54, and the offset moves by its whole pixels, 6. Only afterwards does
    // the speed lose 0.1, which the next line checks.
    EXPECT_EQ(m->m_nScroll, before - 6);
    EXPECT_NEAR(m->m_fFlingSpeed, -184.0f * 6.5f / 183.0f + 0.1f, 1e-4);
    // With 0.1 less per frame the speed falls from about 6.44 to 3 within 35 frames, so 100 frames
    // are plenty for the fling to end.
    for (int i = 0; i < 100; ++i) {
        w.touch->Update(200.0f, 146.0f, false);
        m->UpdateTouchpad();
    }
    EXPECT_EQ(m->m_bFlinging, 0);
    EXPECT_GE(m->m_fFlingSpeed, -3.0f);
}

TEST_F(Cheat, ALostCupEndsOnTheDefeatScreenAWonOneBackAtTheHub) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    // Plays the same way to the final twice and differs only in the last match, so all differences
    // below come from its result.
    for (bool win : {false, true}) {
        AwayWorldCup();
        EnterCheat()->Run(CMLCheatMenu::WIN_TO_FINAL);
        EnterCheat()->Run(win ? CMLCheatMenu::WIN_ONE : CMLCheatMenu::LOSE_ONE);
        IMatchRuler* r = CTournament::GetCurTournament();
        EXPECT_EQ(r->IsWin(), win);
        bool achievements = false;
        EXPECT_EQ(CAllMatchResultMenu::NextMenu(r, false, CL_WORLD_CUP, &achievements), win ? 121 : 120);
        // Opened directly in both cases. After a win the game would show the season results, 121,
        // before this screen.
        w->factory->ChangeMenu(120, 0, 0);
        auto* results = static_cast<CGameResultsMenu*>(w->factory->GetCurrentMenu());
        EXPECT_EQ(results->m_bWin, win ? 1 : 0);
        results->GoNext();
        EXPECT_EQ(Menu(), win ? 19 : 31);
    }
}

TEST_F(Cheat, TheDefeatShowsTheSquadsEleventhInHisKitAngryThenDowncast) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    AwayWorldCup();
    EnterCheat()->Run(CMLCheatMenu::WIN_TO_FINAL);
    EnterCheat()->Run(CMLCheatMenu::LOSE_ONE);
    const uint16_t mine = CTournament::GetCurTournament()->GetMyTeamId();
    w->factory->ChangeMenu(31, 0, 0);
    ASSERT_EQ(Menu(), 31);
    auto* m = static_cast<CGameOverMenu*>(w->factory->GetCurrentMenu());
    std::vector<uint16_t> squad;
    CDataBase::GetTeamPlayIDs(mine, squad);
    // The screen shows the player at index 10, so a squad of fewer than 11 would make the next
    // line read past the end.
    ASSERT_GT(squad.size(), 10u);
    EXPECT_EQ(m->Shown().m_nPlayerID, squad[10]);
    // His team's first kit on the chest of the texture.
    char kit[48];
    // The files are numbered from 1 and the teams from 0: team 0 wears Texture_001_A.
    std::snprintf(kit, sizeof kit, "Texture\\Texture_%03d_A.gtx", mine + 1);
    const std::vector<uint16_t> alone = PictureAt(kit, 0, 0);
    ASSERT_NE(m->Preview(), nullptr);
    // The picture is 256 pixels wide and stored row by row, so this is the pixel in row 50, column
    // 36. Compared with the kit alone it shows whether the right shirt was put on.
    EXPECT_EQ(m->Preview()->Image()[50 * 256 + 36], alone[50 * 256 + 36]);
    // The angry animation runs its whole length first, then the losing pose loops.
    const int ticks = m->AngryTicks();
    ASSERT_GT(ticks, 1);
    // One counter drives both animations: from -ticks to -1 it runs the angry one, from 0 on the
    // losing one. The time in the first part is (ticks + frame) * 1024, which gives 0 at the
    // start.
    EXPECT_EQ(m->m_nAnimFrame, -ticks);
    EXPECT_EQ(m->AnimTime(), 0);
    EXPECT_FALSE(m->Losing());
    m->m_nAnimFrame = -1;
    EXPECT_EQ(m->AnimTime(), (ticks - 1) * 1024);
    m->m_nAnimFrame = 0;
    EXPECT_TRUE(m->Losing());
    EXPECT_EQ(m->AnimTime(), 0);
    // A missing set gives a period of 0, so the assertion below reports it instead of the test
    // reading through a null pointer.
    const int lose = m->m_pLoseSet ? m->m_pLoseSet->GetPeriod() : 0;
    ASSERT_GT(lose, 1024);
    // The first frame behind the end of the period, to show the loop. With a period of 5000, for
    // example, it is frame 5, and 5 * 1024 = 5120 gives time 120.
    m->m_nAnimFrame = lose / 1024 + 1;
    EXPECT_EQ(m->AnimTime(), (lose / 1024 + 1) * 1024 % lose);
    // Its only way out is on, to the competition's hub; the back key does nothing.
    m->GoBack();
    EXPECT_EQ(Menu(), 31);
    m->GoNext();
    EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN);
    // Without a competition it stays.
    m_pStore->ExitTournament();
    w->factory->ChangeMenu(31, 0, 0);
    static_cast<CGameOverMenu*>(w->factory->GetCurrentMenu())->GoNext();
    EXPECT_EQ(Menu(), 31);
}

TEST_F(Cheat, TheTreeLightsTheUsersWayToTheFinalAndLeavesTheFinalOpen) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    AwayWorldCup();
    EnterCheat()->Run(CMLCheatMenu::WIN_TO_FINAL);
    const uint16_t mine = CTournament::GetCurTournament()->GetMyTeamId();
    w->factory->ChangeMenu(30, 0, 0);
    auto* tree = static_cast<CTeamTreeMenu*>(w->factory->GetCurrentMenu());
    ASSERT_EQ(tree->m_Teams.size(), 16u);
    // If the team is not in the tree, find returns the end and leaf becomes 16, which the next
    // assertion catches before the shifts below use it.
    const size_t leaf = std::find(tree->m_Teams.begin(), tree->m_Teams.end(), mine) - tree->m_Teams.begin();
    ASSERT_LT(leaf, 16u);
    kvtest::DisplayRecorder rec;
    tree->DrawItems(&rec);
    // Where entrant p of level l stands: leaves 48 apart from 74, each joint between its two children.
    std::function<int(int, int)> x = [&](int level, int p) {
        // Leaves 0 and 1 stand at 74 and 122, so their joint on level 1 stands at 98. A
        // std::function is used because the lambda calls itself.
        return level == 0 ? 48 * p + 74 : (x(level - 1, 2 * p) + x(level - 1, 2 * p + 1)) / 2;
    };
    auto upright = [&](int level, int p, unsigned colour) {
        char b[64];
        // An upright is 3 px wide around x, and each level lies 20 px higher than the one below.
        // The recorder keeps fills as text, so position, size and colour must all match to be
        // counted.
        std::snprintf(b, sizeof b, "fill %d,%d 3x23 #%08X", x(level, p) - 1, 189 - 20 * level, colour);
        return std::count(rec.fills.begin(), rec.fills.end(), std::string(b));
    };
    const unsigned won = 0xFFFF5000u, other = 0xFF004F04u;
    for (int level = 0; level < 3; ++level) {
        // Halving the index climbs the tree, and flipping its lowest bit gives the opponent. Leaf
        // 5, for example, meets 4, then as 2 meets 3, then as 1 meets 0.
        const int p = static_cast<int>(leaf) >> level;
        EXPECT_EQ(upright(level, p, won), 1) << "the user's line of round " << level;
        EXPECT_EQ(upright(level, p ^ 1, other), 1) << "his opponent's line of round " << level;
    }
    // The final is still to play: neither finalist's line is lit.
    EXPECT_EQ(upright(3, 0, other) + upright(3, 1, other), 2);
    EXPECT_EQ(upright(3, 0, won) + upright(3, 1, won), 0);
}

TEST_F(Cheat, TheKnockOutHubLeadsToTheTreeAndAWonCupLeavesItsNextMatchInert) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    AwayWorldCup();
    EnterCheat()->Run(CMLCheatMenu::WIN_TO_FINAL);
    ASSERT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN);
    auto* hub = static_cast<CCupLeagueMainMenu*>(w->factory->GetCurrentMenu());
    EXPECT_FALSE(hub->ShowsStandings());  // no group tables in the knock-out rounds
    hub->m_nCurItem = CCupLeagueMainMenu::ROW_TABLES;
    hub->GoNext();
    EXPECT_EQ(Menu(), 30);
    EnterCheat()->Run(CMLCheatMenu::WIN_ONE);
    ASSERT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN);
    // Read through the pointer taken before the last match: the hub entered again is the same
    // object with its fields set anew.
    EXPECT_TRUE(hub->m_bOver);
    hub->m_nCurItem = CCupLeagueMainMenu::ROW_NEXT;
    hub->GoNext();
    EXPECT_EQ(Menu(), F::MENU_CUP_LEAGUE_MAIN);
    // The key did nothing, and the next update takes the cursor off the row, so that it cannot
    // stay on a match that no longer exists.
    hub->Update();
    EXPECT_EQ(hub->m_nCurItem, -1);
}

TEST_F(Cheat, SeasonTrophiesEnterTheCabinetAtTheLastEntryAndStayAfterARestart) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    int winners[2] = {-1, -1};
    for (int& winner : winners) {
        // The second cup looks for its user behind the first winner. The two winners are therefore
        // different teams, and the replacement in the cabinet can be seen.
        AwayWorldCup(&winner == &winners[1] ? static_cast<uint16_t>(winners[0] + 1) : 0);
        EnterCheat()->Run(CMLCheatMenu::WIN_TO_FINAL);
        EnterCheat()->Run(CMLCheatMenu::WIN_ONE);
        winner = CTournament::GetCurTournament()->GetMyTeamId();
        w->factory->ChangeMenu(121, 0, 0);
        auto* m = static_cast<CGameSeasonResultsMenu*>(w->factory->GetCurrentMenu());
        ASSERT_FALSE(m->m_Results.empty());
        EXPECT_EQ(m->m_Results[0].m_nKind, CL_WORLD_CUP);
        // On the second pass this already holds the first winner, so the loop below also shows
        // that an old trophy stays until the last entry is confirmed.
        const STrophyInfo before = m_pStore->GetTrophyInfo(CL_WORLD_CUP);
        while (m->m_nEntry + 1 < static_cast<int>(m->m_Results.size())) {
            EXPECT_EQ(m->m_nNextLabel, CGameSeasonResultsMenu::LABEL_MORE);
            m->GoNext();
            EXPECT_EQ(m_pStore->GetTrophyInfo(CL_WORLD_CUP).m_nTeamID, before.m_nTeamID);  // nothing entered yet
        }
        EXPECT_EQ(m->m_nNextLabel, CGameSeasonResultsMenu::LABEL_OK);
        m->GoNext();
        EXPECT_EQ(Menu(), 120);
        EXPECT_TRUE(m_pStore->HasTrophy(CL_WORLD_CUP));
        EXPECT_EQ(m_pStore->GetTrophyInfo(CL_WORLD_CUP).m_nTeamID, winner);  // a later one replaces the first
        m_pStore->ExitTournament();
    }
    // Plays the restart: the new store has to get the cabinet back through SaveStartUpCheck, and
    // the winner it finds must be the later one.
    m_pStore.reset(new CTournament());
    m_pStore->SaveStartUpCheck();
    EXPECT_TRUE(m_pStore->HasTrophy(CL_WORLD_CUP));
    EXPECT_EQ(m_pStore->GetTrophyInfo(CL_WORLD_CUP).m_nTeamID, winners[1]);
}

// ---- the game's own league ----

TEST(KVLeagueHub, TheRoundDecidesTheRowsAndWhatEachRowIs) {
    using H = CKVLeagueMainMenu;
    // The same row means different things in different rounds: row 2 is ITEM_QUIT in round 0 and
    // ITEM_STATISTICS in round 5. Code that handles a row has to go through this list instead of
    // using the row number.
    EXPECT_EQ(H::Items(0), (std::vector<int>{H::ITEM_PLAY, H::ITEM_CALENDAR, H::ITEM_QUIT}));
    EXPECT_EQ(H::Items(5),
              (std::vector<int>{H::ITEM_PLAY, H::ITEM_CALENDAR, H::ITEM_STATISTICS, H::ITEM_CHANGE, H::ITEM_QUIT}));
    EXPECT_EQ(H::Items(7), (std::vector<int>{H::ITEM_PLAY, H::ITEM_CALENDAR, H::ITEM_STATISTICS, H::ITEM_QUIT}));
}

TEST(KVRules, TheSecondCopyTakesOverWithoutAGap) {
    MenuWorld w;
    CKVRuleMenu* m = w.Place(42, new CKVRuleMenu(w.factory));
    // Three lines are 48 px, so a line is 16 px high. An offset of -48 is the last one at which
    // the first copy has not gone past its own height.
    m->m_nLines = 3;
    m->m_nOffset = -48;
    m->Crawl();  // -49 is past the first copy's 48 px: it moves down by 48 + 128
    EXPECT_EQ(m->m_nOffset, -49 + 48 + 128);
    m->Crawl();
    // After the jump to 127 the text goes on by 1 px a frame as before.
    EXPECT_EQ(m->m_nOffset, 126);
}

TEST_F(Picker, TheOwnLeagueRoadStartsFromTheRulesAndLeavesBackToThem) {
    w->factory->ChangeMenu(F::MENU_KVRULE, 0, 0);
    w->factory->GetCurrentMenu()->GoNext();
    EXPECT_EQ(Menu(), F::MENU_CUP_TEAM_SELECTION);
    EXPECT_EQ(w->factory->m_nPurpose, 10);
    auto* picker = static_cast<CCupTeamSelectionMenu*>(w->factory->GetCurrentMenu());
    // This picker was not opened through Enter, so it still has its real store. The choice really
    // starts the league, which the hub and the calendar need.
    picker->GoNext();
    EXPECT_EQ(Menu(), F::MENU_KVLEAGUE_MAIN);
    auto* hub = static_cast<CKVLeagueMainMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(hub->m_nItemCount, 3);
    // A new league stands in round 0 with three rows, and row 1 is the calendar.
    hub->m_nCurItem = 1;
    hub->GoNext();
    EXPECT_EQ(Menu(), 36);
    auto* calendar = static_cast<CKVLeagueCalendarMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(calendar->m_nScroll, CKVLeagueCalendarMenu::TOP);
    EXPECT_FALSE(calendar->m_Fixtures.empty());
    calendar->GoBack();
    EXPECT_EQ(Menu(), F::MENU_KVLEAGUE_MAIN);
}
