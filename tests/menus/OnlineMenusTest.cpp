// The online information menus: the profile, the ranking's pages, the match history's records and paging,
// the fixed-label screens, the replay upload and the promotion list.
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include "HeadlessGame.h"
#include "MenuWorld.h"
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "Online/YoutubeManager.h"
#include "game/MatchHistorySave.h"
#include "game/ai/ReplayRecord.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/online/IGPMenu.h"
#include "game/menu_iphone/online/MPLabelMenus.h"
#include "game/menu_iphone/online/MPMatchHistoryMenu.h"
#include "game/menu_iphone/online/MPPlayerProfileMenu.h"
#include "game/menu_iphone/online/MPRankListMenu.h"
#include "game/menu_iphone/online/RSSFeedMenu.h"
#include "game/menu_iphone/online/UploadReplayMenu.h"
#include "game/ui/CustomEditBox.h"
#include "host/Host.h"

using namespace kvtest;

namespace {

// The real history menu with its sounds written down instead of played, so the number of accepted
// steps can be counted.
struct HistoryMenu : CMPMatchHistoryMenu {
    using CMPMatchHistoryMenu::CMPMatchHistoryMenu;
    void PlaySfx(int id) override { sounds.push_back(id); }
    std::vector<int> sounds;
};

class MatchHistoryMenu : public ::testing::Test {
protected:
    // The new home directory comes first, so the save opened after it finds no records from
    // another test. The paging test also calls this between its cases to begin again with an empty
    // history.
    void SetUp() override {
        host::GetConfig().homeDir = FreshHome();
        w.reset(new MenuWorld());
        w->game.m_pMatchHistorySave = new CMatchHistorySave("matchhistory");
        w->game.m_pMatchHistorySave->SaveStartUpCheck();
        menu = w->Place(58, new HistoryMenu(w->factory));
    }
    // Saves n records, the newest with the highest number in its own name.
    void Save(int n) {
        // Time, name and rating all rise with the index, so the record saved last is the newest
        // and can be recognised by any of them.
        for (int i = 0; i < n; ++i) {
            const std::string own = "own" + std::to_string(i);
            // The entry only points at the name's text, so the string has to live until the
            // record's bytes are built from it, within the same pass.
            CStatisticsMenu::HistoryEntry e{
                1700000000u + static_cast<uint32_t>(i), own.c_str(), "rival", 70, 71, 3, 4, i, -5, 2, 1};
            uint8_t bytes[CStatisticsMenu::HISTORY_RECORD_SIZE];
            CStatisticsMenu::BuildHistoryRecord(e, bytes);
            // A failed save ends this helper only; the test that called it runs on and fails at
            // its own checks.
            ASSERT_EQ(w->game.m_pMatchHistorySave->SaveMatchHistory(bytes, sizeof bytes), 0);
        }
    }
    std::unique_ptr<MenuWorld> w;
    // Belongs to the factory inside the world, so it is not deleted here and is replaced whenever
    // SetUp makes a new world.
    HistoryMenu* menu = nullptr;
};

}  // namespace

// Writes through the statistics menu's own builder and reads through the history menu, so a field
// moved on one side only shows up here. The teams, ranks and goals differ between the two sides,
// so swapped fields are noticed as well.
TEST_F(MatchHistoryMenu, ARecordReadsBackAsTheStatisticsMenuWroteIt) {
    Save(1);
    CMPMatchHistoryMenu::Entry e{};
    ASSERT_TRUE(menu->Read(0, e));
    EXPECT_EQ(e.time, 1700000000u);
    EXPECT_STREQ(e.ownName, "own0");
    EXPECT_STREQ(e.otherName, "rival");
    EXPECT_EQ(e.homeTeam, 70);
    EXPECT_EQ(e.awayTeam, 71);
    EXPECT_EQ(e.ownRank, 3);
    EXPECT_EQ(e.otherRank, 4);
    EXPECT_EQ(e.ownRating, 1000);  // stored + 1000
    EXPECT_EQ(e.otherRating, 995);
    EXPECT_EQ(e.homeGoals, 2);
    EXPECT_EQ(e.awayGoals, 1);
    // With one record saved only index 0 exists. Reading after it or before it reports false.
    EXPECT_FALSE(menu->Read(1, e));
    EXPECT_FALSE(menu->Read(-1, e));
}

TEST_F(MatchHistoryMenu, PagingStopsAtAMissingRecordAndNeverPassesTheTwentieth) {
    struct Case {
        int saved, last;
    };
    // The last position is the number of records less one: 3 records end at 2. With 25 saved the
    // paging still ends at 19, the twentieth record. With none or one there is nowhere to go.
    const Case cases[] = {{0, 0}, {1, 0}, {3, 2}, {25, 19}};
    for (const Case& c : cases) {
        SetUp();
        Save(c.saved);
        menu->OnEnter();
        // Thirty steps are more than the largest history here, so the menu is surely pushed
        // against its end.
        for (int i = 0; i < 30; ++i) menu->OnItemPageDown();
        EXPECT_EQ(menu->m_nFirst, c.last) << c.saved;
        EXPECT_EQ(static_cast<int>(menu->sounds.size()), c.last) << "a sound for each accepted step";
        // Moving up goes one record towards the newest, just as paging does, and stays at 0 when
        // it is already there.
        menu->OnItemMoveUp();
        EXPECT_EQ(menu->m_nFirst, c.last > 0 ? c.last - 1 : 0);
        for (int i = 0; i < 30; ++i) menu->OnItemPageUp();
        EXPECT_EQ(menu->m_nFirst, 0);
        // Moves away from the newest record where there is a second one, so that entering again
        // has something to put back.
        menu->OnItemPageDown();
        menu->OnEnter();
        EXPECT_EQ(menu->m_nFirst, 0) << "each visit starts at the newest";
    }
}

TEST(NewsFeedMenu, WithoutItemsStepsGoNowhereAndBackReturnsWhereItCameFrom) {
    MenuWorld w;
    CRSSFeedMenu* menu = w.Place(108, new CRSSFeedMenu(w.factory));
    // Set before the menu is entered, because OnEnter is where the menu to return to is taken from
    // the previous one.
    w.factory->m_nPrevMenu = 23;
    CMenu::m_nCurRssFeed = 0;
    menu->OnEnter();
    EXPECT_EQ(menu->m_nCount, 0);
    EXPECT_EQ(menu->m_nReturnMenu, 23);
    // With a count of 0 a step has no item to go to. Neither direction may wrap round to -1 or
    // move the shared feed position.
    menu->OnItemMoveRight();
    menu->OnItemMoveLeft();
    EXPECT_EQ(menu->m_nCurItem, 0);
    EXPECT_EQ(CMenu::m_nCurRssFeed, 0);
}

namespace {

// The ranking over rows the test fills; the pages it asks for are recorded, not sent.
struct RankMenu : CMPRankListMenu {
    explicit RankMenu(CMenuFactory* f, CProfileManager* p) : CMPRankListMenu(f), profiles(p) {}
    CProfileManager* Profiles() const override { return profiles; }
    // Notes the first row at the moment of the request, so the list tells both how often a page
    // was asked for and from which row.
    void RequestPage() override { requested.push_back(m_nFirst); }
    void PlaySfx(int id) override { sounds.push_back(id); }
    CProfileManager* profiles;
    std::vector<int> requested;
    std::vector<int> sounds;
};

struct ProfileMenu : CMPPlayerProfileMenu {
    explicit ProfileMenu(CMenuFactory* f, CProfileManager* p) : CMPPlayerProfileMenu(f), profiles(p) {}
    CProfileManager* Profiles() const override { return profiles; }
    CProfileManager* profiles;
};

class OnlineInfoMenus : public ::testing::Test {
protected:
    void SetUp() override {
        // The online state is static, so it is cleared before each test and again after it.
        // Otherwise a request left busy would block the menus of the next test.
        COnlineState::m_nState = 0;
        COnlineState::m_nProcessState = 0;
    }
    void TearDown() override {
        // The chosen player is static too; -1 selects the player's own profile again.
        CMPPlayerProfileMenu::SetPlayerIndex(-1);
        COnlineState::m_nState = 0;
        COnlineState::m_nProcessState = 0;
    }
    // Rows 0 to n - 1 hold players.
    void Rows(int n) {
        // Every row is emptied first and only then are the first n named, so a call with a smaller
        // number leaves no players from an earlier one. A row without a name counts as empty.
        for (int i = 0; i < CProfileManager::RANKING_ROWS; ++i) {
            PlayerProfileData* p = profiles.GetProfile(i);
            CPlayerProfile::ResetProfile(p);
            if (i < n) std::snprintf(p->szName, sizeof p->szName, "p%d", i);
        }
    }
    MenuWorld w;
    CProfileManager profiles{nullptr, nullptr};
};

}  // namespace

// A page steps by 7 rows, and the eighth row shows whether anything follows: with 8 rows filled
// the menu goes from 0 to 7, with 7 it stays.
TEST_F(OnlineInfoMenus, RankingPagesBySevenOnlyFromAFullPageAndNeverBelowTheFirstRow) {
    RankMenu* menu = w.Place(53, new RankMenu(w.factory, &profiles));
    // OnEnter takes the period from the selected item, so this has to be set before entering.
    // Entering also asks for the first page at once.
    menu->m_nCurItem = 2;  // the month's ranking
    menu->OnEnter();
    EXPECT_EQ(menu->m_nPeriod, 2);
    EXPECT_EQ(menu->requested, std::vector<int>({0}));

    struct Case {
        int rows, first;
        // True calls the page-up function, which moves on to later rows; page down moves back
        // towards the first. From row 3 a step back would give -4 and is held at 0.
        bool busy, up;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {8, 0, false, true, 7, "a full page goes on"},
        {7, 0, false, true, 0, "the eighth row empty: nothing"},
        {8, 0, true, true, 0, "a request running: nothing"},
        {8, 7, false, false, 0, "back a page"},
        {8, 3, false, false, 0, "back, but not below the first row"},
        {8, 0, false, false, 0, "already at the first row"},
        {8, 14, true, false, 14, "back while busy: nothing"},
    };
    for (const Case& c : cases) {
        Rows(c.rows);
        // The first row is set directly, so each case stands alone and does not depend on the
        // steps of the one before.
        menu->m_nFirst = c.first;
        menu->requested.clear();
        menu->sounds.clear();
        COnlineState::m_nProcessState = c.busy ? COnlineState::PROCESS_BUSY : 0;
        if (c.up)
            menu->OnItemPageUp();
        else
            menu->OnItemPageDown();
        EXPECT_EQ(menu->m_nFirst, c.expected) << c.what;
        // A request and its sound go with a real change of the first row only. At row 0 a step
        // back changes nothing, so nothing is asked for or heard.
        const bool moved = c.expected != c.first;
        EXPECT_EQ(menu->requested.size(), moved ? 1u : 0u) << c.what;
        EXPECT_EQ(menu->sounds, moved ? std::vector<int>({783}) : std::vector<int>()) << c.what;
    }
}

TEST_F(OnlineInfoMenus, RankingTakesTheTotalForAPeriodOutOfRange) {
    RankMenu* menu = w.Place(53, new RankMenu(w.factory, &profiles));
    // One value below the periods and two above them. Each falls back to 4, the total, so a stray
    // item never reaches the ranking as a period.
    for (int item : {-1, 5, 200}) {
        menu->m_nCurItem = item;
        menu->OnEnter();
        EXPECT_EQ(menu->m_nPeriod, 4) << item;
    }
}

TEST(OnlineProfile, WinPercentWithAndWithoutGames) {
    struct Case {
        int games, losses;
        const char* shown;
    };
    // The percentage counts every game not lost and is cut off, not rounded: 3 games with 1 lost
    // give 2 * 100 / 3 = 66. Without games there is nothing to divide by, so dashes are shown.
    const Case cases[] = {{0, 0, "--%"}, {10, 3, "70%"}, {3, 3, "0%"}, {7, 0, "100%"}, {3, 1, "66%"}};
    for (const Case& c : cases) {
        PlayerProfileData p;
        CPlayerProfile::ResetProfile(&p);
        p.nCounters[CMPPlayerProfileMenu::TOTAL_GROUP][PlayerProfileData::GAMES] = c.games;
        p.nCounters[CMPPlayerProfileMenu::TOTAL_GROUP][PlayerProfileData::LOSSES] = c.losses;
        char text[16];
        CMPPlayerProfileMenu::FormatWinPercent(p, CMPPlayerProfileMenu::TOTAL_GROUP, text, sizeof text);
        EXPECT_STREQ(text, c.shown) << c.games << " games, " << c.losses << " lost";
    }
}

TEST_F(OnlineInfoMenus, ProfileBoxStartsWithTheSignatureOrEmptyAndOnlyTheOwnIsTyped) {
    ProfileMenu* menu = w.Place(61, new ProfileMenu(w.factory, &profiles));
    // The index -1 stands for the player's own profile; 0 and up are rows of the ranking.
    PlayerProfileData* own = profiles.GetProfile(-1);
    CPlayerProfile::ResetProfile(own);
    menu->OnEnter();
    ASSERT_NE(menu->m_pEditBox, nullptr);
    EXPECT_STREQ(menu->m_pEditBox->GetValue(), "") << "no signature: the box is empty (text 1808 is drawn)";
    menu->OnExit();

    std::snprintf(own->szSignature, sizeof own->szSignature, "%s", "hello");
    menu->OnEnter();
    EXPECT_STREQ(menu->m_pEditBox->GetValue(), "hello");
    EXPECT_TRUE(menu->m_bShowNext);
    // A running request holds back typing. The same step is made again after the request has ended
    // and then opens the box, which shows that the request was the only obstacle.
    COnlineState::m_nProcessState = COnlineState::PROCESS_BUSY;
    menu->OnItemMoveDown();
    EXPECT_FALSE(menu->m_pEditBox->IsActive()) << "input waits while a request runs";
    COnlineState::m_nProcessState = 0;
    menu->OnItemMoveDown();
    EXPECT_TRUE(menu->m_pEditBox->IsActive());
    menu->OnExit();
    // The edit mode is static and shared by all controls, so it is switched off by hand before the
    // next profile is opened.
    CCustomControl::s_bIsEditMode = false;

    // A ranking row's profile shows its signature and takes none.
    w.factory->m_nPrevMenu = 53;
    // Coming from menu 53, the ranking, with a row chosen makes the menu show that row. Next is
    // hidden and the box stays inactive, because another player's signature cannot be changed.
    CMPPlayerProfileMenu::SetPlayerIndex(2);
    std::snprintf(profiles.GetProfile(2)->szSignature, PlayerProfileData::SIGNATURE_SIZE, "%s", "row");
    menu->OnEnter();
    EXPECT_STREQ(menu->m_pEditBox->GetValue(), "row");
    EXPECT_FALSE(menu->m_bShowNext);
    menu->OnItemMoveDown();
    EXPECT_FALSE(menu->m_pEditBox->IsActive());
    menu->OnExit();
}

// The menu learns only from the shared state that a signature was stored. While the request is
// busy it waits; once the request is over it acts and moves the state on, so later updates do not
// take the same signature again.
TEST_F(OnlineInfoMenus, AStoredSignatureReloadsTheProfile) {
    ProfileMenu* menu = w.Place(61, new ProfileMenu(w.factory, &profiles));
    menu->OnEnter();
    COnlineState::m_nState = CProfileManager::STATE_SIGNATURE;
    COnlineState::m_nProcessState = COnlineState::PROCESS_BUSY;
    menu->Update();
    EXPECT_FALSE(menu->m_bReload) << "still being stored";
    COnlineState::m_nProcessState = 0;
    menu->Update();
    EXPECT_NE(COnlineState::m_nState, CProfileManager::STATE_SIGNATURE) << "the signature is taken once";
    menu->OnExit();
}

TEST(OnlineLabelScreens, TheAddressScreenProposesTheOneDefaultPort) {
    MenuWorld w;
    CMPIPAddrMenu* menu = w.Place(56, new CMPIPAddrMenu(w.factory));
    menu->OnEnter();
    ASSERT_NE(menu->m_pBoxes[1], nullptr);
    EXPECT_STREQ(menu->m_pBoxes[0]->GetValue(), CMPIPAddrMenu::kDefaultAddress);
    EXPECT_STREQ(menu->m_pBoxes[1]->GetValue(), "7890");
    // A typed address stays for the next visit.
    menu->m_pBoxes[0]->SetValue("10.0.0.7");
    // Leaving has to carry the typed address over, because entering again fills the box and would
    // otherwise put the default back.
    menu->OnExit();
    menu->OnEnter();
    EXPECT_STREQ(menu->m_pBoxes[0]->GetValue(), "10.0.0.7");
    menu->OnExit();
}

TEST(OnlineLabelScreens, MatchSettingsStepWithinEachRowsValues) {
    MenuWorld w;
    CMPCreateMatchMenu* menu = w.Place(64, new CMPCreateMatchMenu(w.factory));
    menu->OnEnter();
    struct Case {
        int row, steps, value;
    };
    // Rows of 3, 4, 2 values wrap; a row without values keeps 0.
    const Case cases[] = {{0, 3, 0}, {0, -1, 2}, {1, 5, 1}, {2, 3, 1}, {4, 2, 0}, {7, -3, 1}};
    for (const Case& c : cases) {
        // Starting from 0 makes the expected value the number of steps wrapped by the row's number
        // of values: 5 steps in a row of 4 end at 1, and one step back in a row of 3 ends at 2.
        menu->m_nValues[c.row] = 0;
        menu->m_nCurItem = c.row;
        // The menu moves one value at a time, so the steps are repeated in the direction of their
        // sign and each wrap is really passed through.
        for (int i = 0; i < (c.steps < 0 ? -c.steps : c.steps); ++i) menu->Step(c.steps < 0 ? -1 : 1);
        EXPECT_EQ(menu->m_nValues[c.row], c.value) << "row " << c.row;
    }
    // Every row's label and values lie inside the text list.
    for (const auto& row : CMPCreateMatchMenu::kMPCreateMenuData)
        EXPECT_LE(row.first + row.count, CMPCreateMatchMenu::TEXTS - 1);
    menu->GoNext();
    EXPECT_EQ(menu->m_bDone, 1);
}

namespace {

// The upload over a manager and a replay the test holds.
struct UploadMenu : CUploadReplayMenu {
    // The manager and the replay are only borrowed; the test keeps both alive and can look at the
    // manager's state after the menu has used it.
    UploadMenu(CMenuFactory* f, CYoutubeManager* u, const _ReplayInHalfMatch* r)
        : CUploadReplayMenu(f), uploads(u), replay(r) {}
    CYoutubeManager* Uploads() const override { return uploads; }
    const _ReplayInHalfMatch* Replay() const override { return replay; }
    CYoutubeManager* uploads;
    const _ReplayInHalfMatch* replay;
};

}  // namespace

TEST(UploadReplayScreen, AReplayTooLargeIsRefusedWithItsOwnMessageAndNextLeavesForTheList) {
    MenuWorld w;
    // Stands in the slot of the list so that leaving the upload has a menu to enter and the entry
    // can be counted. It is placed before the upload menu, since the last one placed is the
    // current one.
    ProbeMenu* list = w.Place(CUploadReplayMenu::BACK_MENU, new ProbeMenu(w.factory));
    CYoutubeManager uploads;
    auto replay = std::make_unique<_ReplayInHalfMatch>();
    // Bytes without pattern do not compress into the upload's buffer.
    std::mt19937 noise(11);
    // The replay is overwritten byte by byte, as only its size and how badly it compresses matter
    // here. The generator has a fixed seed, so every run meets the same bytes.
    auto* bytes = reinterpret_cast<unsigned char*>(replay.get());
    for (size_t i = 0; i < sizeof *replay; ++i) bytes[i] = static_cast<unsigned char>(noise());
    UploadMenu* menu = w.Place(105, new UploadMenu(w.factory, &uploads, replay.get()));
    menu->OnEnter();
    EXPECT_STREQ(menu->m_pBoxes[0]->GetValue(), "");
    EXPECT_STREQ(menu->m_pBoxes[1]->GetValue(), "");
    EXPECT_EQ(menu->m_pBoxes[1]->m_bPassword, 1) << "the site's password is shown masked";
    menu->OnItemMoveDown();
    EXPECT_TRUE(menu->m_pBoxes[0]->IsActive());
    menu->m_pBoxes[0]->SetActive(false);
    CCustomControl::s_bIsEditMode = false;

    // The first next tries the upload. The replay is refused before anything is sent, and the menu
    // stays open to show the result.
    menu->GoNext();
    EXPECT_TRUE(menu->ShowingResult());
    EXPECT_TRUE(uploads.IsFailed());
    EXPECT_TRUE(uploads.IsTooLarge());
    EXPECT_FALSE(uploads.IsPending()) << "nothing was sent";
    // No box is selected, so a move that was wrongly accepted would change the -1.
    menu->m_nCurItem = -1;
    menu->OnItemMoveDown();
    EXPECT_EQ(menu->m_nCurItem, -1) << "no box is typed into while the result shows";
    // While the result is showing, the same button leaves for the list instead of trying again,
    // and the failure is cleared so that it does not greet the next visit.
    menu->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, CUploadReplayMenu::BACK_MENU);
    EXPECT_EQ(list->entries, 1);
    EXPECT_FALSE(uploads.IsFailed()) << "leaving clears the failure";
}

TEST(PromotionList, TheShownProductsHaveTheirIdsAndARefusedLaunchIsSaid) {
    for (const CIGPMenu::Shown& s : CIGPMenu::kShown) {
        // Both bounds are checked before the item is used as an index into the product ids, and a
        // failure ends the test instead of reading outside the array.
        ASSERT_GE(s.item, 0);
        ASSERT_LT(s.item, CIGPMenu::ARGUMENTS);
        EXPECT_STRNE(CIGPMenu::kProductIds[s.item], "") << s.item;
    }
    for (int item : {0, 1, 2, 4, 9}) EXPECT_STREQ(CIGPMenu::kProductIds[item], "") << item;

    MenuWorld w;
    CIGPMenu* menu = w.Place(128, new CIGPMenu(w.factory));
    menu->OnEnter();
    // This platform starts no other application: the screen says so for a while.
    menu->GoNext();
    // A refused launch starts the notice at its full number of frames.
    EXPECT_EQ(menu->m_nNotice, CIGPMenu::NOTICE_FRAMES);
    // The page is kept in the factory's working team values, not in the menu, so it is read there
    // before and after the step.
    const int page = w.factory->m_TeamValues[CMenuFactory::TEAM_WORKING].nArea;
    menu->OnItemPageDown();
    EXPECT_EQ(w.factory->m_TeamValues[CMenuFactory::TEAM_WORKING].nArea, page) << "the tip box's region turns no page";
    menu->OnExit();
    // Leaving gives the icons up and clears the pointer, so nothing can reach them through the
    // menu between two visits.
    EXPECT_EQ(menu->m_pIcons, nullptr);
}
