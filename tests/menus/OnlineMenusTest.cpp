// The online information menus: the match history's records and paging.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "HeadlessGame.h"
#include "MenuWorld.h"
#include "game/MatchHistorySave.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/online/MPMatchHistoryMenu.h"
#include "game/menu_iphone/online/RSSFeedMenu.h"
#include "host/Host.h"

using namespace kvtest;

namespace {

struct HistoryMenu : CMPMatchHistoryMenu {
    using CMPMatchHistoryMenu::CMPMatchHistoryMenu;
    void PlaySfx(int id) override { sounds.push_back(id); }
    std::vector<int> sounds;
};

class MatchHistoryMenu : public ::testing::Test {
protected:
    void SetUp() override {
        host::GetConfig().homeDir = FreshHome();
        w.reset(new MenuWorld());
        w->game.m_pMatchHistorySave = new CMatchHistorySave("matchhistory");
        w->game.m_pMatchHistorySave->SaveStartUpCheck();
        menu = w->Place(58, new HistoryMenu(w->factory));
    }
    // Saves n records, the newest with the highest number in its own name.
    void Save(int n) {
        for (int i = 0; i < n; ++i) {
            const std::string own = "own" + std::to_string(i);
            CStatisticsMenu::HistoryEntry e{
                1700000000u + static_cast<uint32_t>(i), own.c_str(), "rival", 70, 71, 3, 4, i, -5, 2, 1};
            uint8_t bytes[CStatisticsMenu::HISTORY_RECORD_SIZE];
            CStatisticsMenu::BuildHistoryRecord(e, bytes);
            ASSERT_EQ(w->game.m_pMatchHistorySave->SaveMatchHistory(bytes, sizeof bytes), 0);
        }
    }
    std::unique_ptr<MenuWorld> w;
    HistoryMenu* menu = nullptr;
};

}  // namespace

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
    EXPECT_FALSE(menu->Read(1, e));
    EXPECT_FALSE(menu->Read(-1, e));
}

TEST_F(MatchHistoryMenu, PagingStopsAtAMissingRecordAndNeverPassesTheTwentieth) {
    struct Case {
        int saved, last;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {3, 2}, {25, 19}};
    for (const Case& c : cases) {
        SetUp();
        Save(c.saved);
        menu->OnEnter();
        for (int i = 0; i < 30; ++i) menu->OnItemPageDown();
        EXPECT_EQ(menu->m_nFirst, c.last) << c.saved;
        EXPECT_EQ(static_cast<int>(menu->sounds.size()), c.last) << "a sound for each accepted step";
        menu->OnItemMoveUp();
        EXPECT_EQ(menu->m_nFirst, c.last > 0 ? c.last - 1 : 0);
        for (int i = 0; i < 30; ++i) menu->OnItemPageUp();
        EXPECT_EQ(menu->m_nFirst, 0);
        menu->OnItemPageDown();
        menu->OnEnter();
        EXPECT_EQ(menu->m_nFirst, 0) << "each visit starts at the newest";
    }
}

TEST(NewsFeedMenu, WithoutItemsStepsGoNowhereAndBackReturnsWhereItCameFrom) {
    MenuWorld w;
    CRSSFeedMenu* menu = w.Place(108, new CRSSFeedMenu(w.factory));
    w.factory->m_nPrevMenu = 23;
    CMenu::m_nCurRssFeed = 0;
    menu->OnEnter();
    EXPECT_EQ(menu->m_nCount, 0);
    EXPECT_EQ(menu->m_nReturnMenu, 23);
    menu->OnItemMoveRight();
    menu->OnItemMoveLeft();
    EXPECT_EQ(menu->m_nCurItem, 0);
    EXPECT_EQ(CMenu::m_nCurRssFeed, 0);
}
