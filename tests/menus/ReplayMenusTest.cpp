// The stored replays' menus over a replay file the test writes: the rows and their fields, the
// wrapping pages, playing, the checks a slot must pass, deleting, storing from a match with its stars,
// and a refused write.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "LineUpWorld.h"
#include "SampleContent.h"
#include "ToolRun.h"
#include "game/Game.h"
#include "game/ReplaySave.h"
#include "game/ai/ReplayRecord.h"
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "game/menu_iphone/replay/SelectReplayMenu.h"
#include "game/menu_iphone/replay/SetReplayRankingMenu.h"
#include "host/Host.h"
#include "system/SoundManager.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using R = CSelectReplayMenu;

// Describes one slot for the tests. The clock runs at 12000 units a minute, so 23 * 12000 + 5 *
// 200 is 277000, five seconds into the 23rd minute's mark.
struct Stored {
    int home, away, clock;
    const char* scorer;
    const char* other;
    int goals[2];
};

// Fills the image structure and lets the game's own writer turn it into file bytes, so the tests
// do not repeat the layout. Both names must be real strings, empty ones included, because their
// length is taken.
std::vector<uint8_t> ImageBytes(const Stored& s) {
    std::unique_ptr<_ReplayInHalfMatch> img(new _ReplayInHalfMatch());
    // Fields not set below are then zero and the bytes come out the same each time. The zeros also
    // end the names copied later.
    std::memset(img.get(), 0, sizeof *img);
    img->MatchInfo.nRefereeLeniency = 10;
    for (int side = 0; side < 2; ++side) {
        img->MatchInfo.nTeamID[side] = static_cast<uint16_t>(side ? s.away : s.home);
        // The team id is kept twice, in the match info and in the squad, and both have to agree
        // for a consistent image.
        img->Squad[side].nTeamID = img->MatchInfo.nTeamID[side];
        img->nGoals[side] = static_cast<int16_t>(s.goals[side]);
    }
    img->nClock = s.clock;
    const char* names[2] = {s.scorer, s.other};
    for (int i = 0; i < 2; ++i)
        std::memcpy(img->szName[i], names[i], std::min<size_t>(std::strlen(names[i]), REPLAY_NAME_SIZE - 1));
    std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
    WriteReplayImage(*img, bytes.data());
    return bytes;
}

// Gives each test a fresh replay file with slots 0 and 1 used and the rest empty. The save object
// is handed to the world's game, and the pointer kept here is a shortcut that ends with w.
class ReplayMenus : public kvtest::SampleContent {
protected:
    void SetUp() override {
        SampleContent::SetUp();
        home = kvtest::FreshHome();
        host::GetConfig().homeDir = home;
        w.reset(new kvtest::LineUpWorld(false));
        w->game.m_pSoundManager = new CSoundManager();
        // Has to follow the setting of the home folder, since the tests later look for the file
        // named replay in that folder.
        w->game.m_pReplaySave = save = new CReplaySave("replay");
        save->SaveStartUpCheck();
        // Two used slots: a goal of the 23rd minute and a save of the 71st.
        const Stored kStored[2] = {{3, 7, 23 * 12000 + 5 * 200, "Galrosano", "Marevic", {1, 0}},
                                   {12, 40, 71 * 12000, "Ostrander", "", {2, 2}}};
        for (int slot = 0; slot < 2; ++slot) {
            const std::vector<uint8_t> bytes = ImageBytes(kStored[slot]);
            // SaveReplay answers with the slot it wrote, so comparing with the slot catches both a
            // refusal and a wrong place.
            ASSERT_EQ(save->SaveReplay(slot, bytes.data(), REPLAY_IMAGE_BYTES), slot);
        }
        // The stars are stored apart from the image, by slot. Two different numbers make a mix-up
        // of the rows visible.
        save->SetReplayLevel(0, 4);
        save->SetReplayLevel(1, 2);
    }
    void TearDown() override {
        w.reset();
        SampleContent::TearDown();
    }
    R* Enter() { return w->Enter<R>(F::MENU_SELECT_REPLAY); }
    // To be called before Enter where a test needs the match form of the menu, in which the left
    // action stores a replay instead of playing one.
    void InMatch() { w->game.m_nCurrentState = CGameState::GS_MATCH; }

    std::string home;
    std::unique_ptr<kvtest::LineUpWorld> w;
    CReplaySave* save = nullptr;
};

TEST_F(ReplayMenus, BothRowsShowTheirTeamsStarsTimeAndNames) {
    R* m = Enter();
    EXPECT_EQ(m->m_nTopSlot, 0);
    EXPECT_EQ(m->m_nCurItem, 0);
    EXPECT_FALSE(m->m_bShowNext);
    // One char more than the longest name shown, for the terminator.
    char name[R::NAME_CHARS + 1];
    struct Row {
        int home, away, time, stars;
        const char* scorer;
    } rows[2] = {{3, 7, 23 * 12000 + 1000, 4, "Galrosano"}, {12, 40, 71 * 12000, 2, "Ostrander"}};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(m->m_bRowValid[row]);
        EXPECT_EQ(m->HeaderTeam(row, 0), rows[row].home);
        EXPECT_EQ(m->HeaderTeam(row, 1), rows[row].away);
        EXPECT_EQ(m->HeaderTime(row), rows[row].time);
        // The stars are asked from the save by slot, not from the row's header, so this also
        // checks that the row maps to the right slot.
        EXPECT_EQ(save->GetReplayLevel(m->Slot(row)), rows[row].stars);
        m->HeaderName(row, 0, name);
        EXPECT_STREQ(name, rows[row].scorer);
    }
}

TEST_F(ReplayMenus, PagesWrapBetweenTheFirstAndTheLastSlots) {
    R* m = Enter();
    m->OnItemPageUp();
    // There are 32 slots and two rows, so the last possible top slot is 30. Going up from 0 lands
    // there with the cursor on the lower row, slot 31.
    EXPECT_EQ(m->m_nTopSlot, 30);
    EXPECT_EQ(m->m_nCurItem, 1) << "slot 31 selected";
    EXPECT_FALSE(m->m_bRowValid[0]);
    EXPECT_FALSE(m->m_bRowValid[1]);
    m->OnItemPageDown();
    EXPECT_EQ(m->m_nTopSlot, 0);
    EXPECT_EQ(m->m_nCurItem, 0);
    EXPECT_TRUE(m->m_bRowValid[0] && m->m_bRowValid[1]);
    // One on: the old second row moves up, the new one is read.
    m->OnItemPageDown();
    // Away from the ends the list moves by one slot, not by a whole page: slot 1 with home team 12
    // is now the upper row and the empty slot 2 the lower.
    EXPECT_EQ(m->m_nTopSlot, 1);
    EXPECT_EQ(m->HeaderTeam(0, 0), 12);
    EXPECT_FALSE(m->m_bRowValid[1]);
}

TEST_F(ReplayMenus, PlayStartsTheStoredReplayAndAnEmptyRowCancels) {
    R* m = Enter();
    m->OnItemPageDown();  // slots 1 and 2
    m->m_nCurItem = 1;
    // Puts the menu in the state of a running press, so the check after GoNext can see that the
    // empty row drops it.
    m->m_nPressed = CMenu::PRESSED_NEXT;
    m->GoNext();
    EXPECT_EQ(m->m_nPressed, CMenu::PRESSED_NONE);
    EXPECT_NE(w->game.m_nRequestedState, CGameState::GS_MATCH);

    m->m_nCurItem = 0;
    // An action fires once the press has run its full number of frames, so the move is repeated as
    // the game would repeat it frame by frame.
    for (int i = 0; i < R::PRESS_FRAMES; ++i) m->OnItemMoveLeft();
    EXPECT_EQ(w->game.m_nRequestedState, CGameState::GS_MATCH);
    EXPECT_TRUE(w->game.m_bWatchingSavedReplay);
    // The upper row with top slot 1 is slot 1, and that number is what the game receives.
    EXPECT_EQ(w->game.m_nWatchingSavedReplayValue, 1);
    EXPECT_EQ(w->setUp().nTeamID[0], 12);
    EXPECT_EQ(w->setUp().nTeamID[1], 40);
    // The flag index is the team id plus one here: 12 gives 13 and 40 gives 41.
    EXPECT_EQ(w->factory->m_TeamValues[0].team.m_nFlagIndex, 13);
    EXPECT_EQ(w->factory->m_TeamValues[1].team.m_nFlagIndex, 41);
    EXPECT_EQ(w->team(0).m_nGoals, 2);
    EXPECT_EQ(w->factory->m_nPurpose, F::PURPOSE_REPLAYS);
}

TEST_F(ReplayMenus, ASlotOutsideItsRangesShowsOnlyItsNumberAndCannotBePlayed) {
    // Declared outside the table because the case keeps a bare pointer to its characters. The same
    // pointer later tells which case is running.
    const std::string unterminated(REPLAY_NAME_SIZE, 'x');
    struct Case {
        const char* what;
        Stored stored;
    } cases[] = {
        {"team id past the database", {300, 7, 1000, "Galrosano", "", {0, 0}}},
        {"name without its end", {3, 7, 1000, unterminated.c_str(), "", {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = ImageBytes(c.stored);
        // Fills the whole first name field, which starts at byte 624 of the image, leaving no zero
        // inside it. The builder would have cut the name and ended it.
        if (c.stored.scorer == unterminated.c_str()) std::memset(bytes.data() + 624, 'x', REPLAY_NAME_SIZE);
        // Storing accepts such an image; the ranges are checked when the menu reads the slot.
        ASSERT_EQ(save->SaveReplay(0, bytes.data(), REPLAY_IMAGE_BYTES), 0);
        R* m = Enter();
        EXPECT_FALSE(m->m_bRowValid[0]);
        // The game is shared by both cases, so the request is cleared to keep one case from
        // answering for the other.
        w->game.m_nRequestedState = CGameState::GS_NONE;
        m->GoNext();
        EXPECT_NE(w->game.m_nRequestedState, CGameState::GS_MATCH);
        EXPECT_FALSE(w->game.m_bWatchingSavedReplay);
    }
}

TEST_F(ReplayMenus, DeleteAsksAndClearsTheSlotsBit) {
    R* m = Enter();
    // Seven of the eight frames must not yet open the question; the next call is the eighth.
    for (int i = 0; i < R::PRESS_FRAMES - 1; ++i) m->OnItemMoveRight();
    EXPECT_EQ(w->menu(), F::MENU_SELECT_REPLAY) << "the press runs for eight frames";
    m->OnItemMoveRight();
    ASSERT_EQ(w->menu(), F::MENU_CONFIRM);
    EXPECT_EQ(w->factory->m_nPurpose, F::PURPOSE_DELETE_REPLAY);
    auto* confirm = static_cast<CConfirmMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(confirm->m_nKind, CConfirmMenu::KIND_DELETE_REPLAY);
    // The answer is chosen explicitly, so the test does not depend on where the cursor starts.
    confirm->m_nCurItem = CConfirmMenu::ITEM_YES;
    confirm->GoNext();
    EXPECT_EQ(w->menu(), F::MENU_SELECT_REPLAY);
    EXPECT_FALSE(m->m_bRowValid[0]);
    EXPECT_TRUE(m->m_bRowValid[1]);
    // The separate tool reads the file on disk, so the deletion is proven there and not just in
    // the menu's memory. Of the two slots filled in SetUp, one is left.
    const kvtest::ToolResult list = kvtest::RunTool("kvreplay", "list '" + home + "/replay'");
    EXPECT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("(1 of 32 used)"), std::string::npos) << list.output;
}

TEST_F(ReplayMenus, FromAMatchAnEmptySlotIsStoredRatedAndAnnounced) {
    InMatch();
    R* m = Enter();
    EXPECT_EQ(m->m_nTouchPage, R::TOUCH_PAGE_MATCH_LIST);
    m->OnItemPageDown();  // slots 1 and 2
    m->m_nCurItem = 1;
    for (int i = 0; i < R::PRESS_FRAMES; ++i) m->OnItemMoveLeft();
    ASSERT_EQ(w->menu(), F::MENU_SET_REPLAY_RANKING);
    EXPECT_EQ(w->factory->m_nReplaySelected, 2);
    // The shift binds before the &, so the mask is 4, the bit of slot 2. The slot is already
    // stored when the stars are asked for.
    EXPECT_TRUE(save->GetSaveMap() & 1u << 2);
    auto* stars = static_cast<CSetReplayRankingMenu*>(w->factory->GetCurrentMenu());
    EXPECT_EQ(stars->m_nRanking, 3);
    // The stars start at 3, so one increase makes the 4 that is expected in the save afterwards.
    stars->IncreaseRankings();
    stars->GoNext();
    ASSERT_EQ(w->menu(), F::MENU_SELECT_REPLAY);
    EXPECT_EQ(save->GetReplayLevel(2), 4);
    EXPECT_EQ(m->m_nTopSlot, 1) << "the slot chosen before the stars";
    EXPECT_EQ(m->m_nCurItem, 1);
    EXPECT_EQ(m->m_nMessageTimer, R::MESSAGE_SHOWN);
    EXPECT_EQ(m->m_nMessageText, R::TEXT_SAVED);
    EXPECT_FALSE(m->m_bShowBack) << "no way back until OK";
    EXPECT_EQ(m->m_nTouchPage, R::TOUCH_PAGE_MESSAGE);
    // Back from the news feed everything stays as it was.
    w->factory->m_nPrevMenu = F::MENU_RSS_FEED;
    m->OnEnter();
    EXPECT_EQ(m->m_nMessageTimer, R::MESSAGE_SHOWN);
    EXPECT_EQ(m->m_nTopSlot, 1);
    // While the message shows, next acts as its OK: it sets the timer to -1 and gives back the way
    // out and the normal touch page.
    m->GoNext();
    EXPECT_EQ(m->m_nMessageTimer, -1);
    EXPECT_TRUE(m->m_bShowBack);
    EXPECT_EQ(m->m_nTouchPage, R::TOUCH_PAGE_MATCH_LIST);
}

TEST_F(ReplayMenus, ARefusedWriteShowsItsFailureAndLeavesTheSlotEmpty) {
    InMatch();
    R* m = Enter();
    m->OnItemPageDown();
    m->m_nCurItem = 1;
    // The replay file gives way to a folder of its name: nothing can be written.
    ASSERT_EQ(std::remove((home + "/replay").c_str()), 0);
    // A folder cannot be opened as a file for writing, whatever rights the test runs with, so this
    // refuses the write more reliably than taking permissions away.
    ASSERT_EQ(kvtest::RunCommand("mkdir '" + home + "/replay'").exitCode, 0);
    for (int i = 0; i < R::PRESS_FRAMES; ++i) m->OnItemMoveLeft();
    EXPECT_EQ(w->menu(), F::MENU_SELECT_REPLAY);
    EXPECT_EQ(m->m_nMessageText, R::TEXT_NOT_SAVED);
    EXPECT_EQ(m->m_nMessageTimer, R::MESSAGE_SHOWN);
    // The bit of slot 2 must stay clear after the failed write, or the menu would offer a replay
    // that is not there.
    EXPECT_FALSE(save->GetSaveMap() & 1u << 2);
}

TEST_F(ReplayMenus, TheStarsFollowADragInStepsOfMoreThanFivePixels) {
    auto* stars = w->Enter<CSetReplayRankingMenu>(F::MENU_SET_REPLAY_RANKING);
    CTouchpad* tp = w->game.m_pTouchpad;
    // One frame of input: the touchpad takes the position first, then the menu reads it. The
    // height stays at 130, so just the sideways movement counts.
    auto finger = [&](int x, bool down) {
        tp->Update(static_cast<float>(x), 130.f, down);
        stars->UpdateTouchpad();
    };
    finger(200, true);
    EXPECT_TRUE(stars->m_bRankDragging);
    // The drag began at 200. At 205 the distance is 5, which is not yet more than five; at 206 it
    // is 6 and the stars go from 3 to 4.
    finger(205, true);
    EXPECT_EQ(stars->m_nRanking, 3) << "five pixels change nothing";
    finger(206, true);
    EXPECT_EQ(stars->m_nRanking, 4);
    // Goes on well past the number of steps needed, so it also shows that the stars stop at their
    // upper limit. The way back does the same for the lower limit of 1.
    for (int x = 216; x <= 356; x += 10) finger(x, true);
    EXPECT_EQ(stars->m_nRanking, CSetReplayRankingMenu::STARS);
    for (int x = 346; x >= 106; x -= 10) finger(x, true);
    EXPECT_EQ(stars->m_nRanking, 1);
    finger(106, false);
    EXPECT_FALSE(stars->m_bRankDragging);
    // Outside the stars no drag starts.
    finger(60, true);
    // The finger is still down from its start at 60, so sliding onto the stars is not a new press
    // there and the ranking stays.
    finger(300, true);
    EXPECT_EQ(stars->m_nRanking, 1);
}

}  // namespace
