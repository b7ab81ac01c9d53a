// The hero's growth over a real career: points in and out under the rules, the working copy that only
// OK writes back, the commit's call-up and skills and the news they open.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "HeroCareerFixture.h"
#include "game/ai/CupAndLeague/BaLHeroTables.h"
#include "game/menu_iphone/hero/HeroGrowth.h"

namespace {

using G = CBALPlayerGrowthMenu;

// Exercises the growth screen and its news on the hero of a running career. Hero fields are set
// first and the screen entered afterwards, because it copies pool, levels and progress on entry.
// AddPoint and RemovePoint change that copy; GoNext writes it back to the hero and picks the news,
// while GoBack drops it. The news screen in turn reads the purpose and the hero's marks for new
// skills.
class HeroGrowth : public kvtest::HeroCareerTest {
protected:
    G* Growth() { return Enter<G>(94); }
    CBecomeLegendPlayer& Hero() { return career->GetHero(); }
    // Confirms the points; the script allows whatever draws the commit makes.
    void Commit(G* m) {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        m->GoNext();
    }
};

TEST_F(HeroGrowth, AHundredPointsMakeALevelAndOneTakenBackUndoesIt) {
    Hero().m_nGrowthPoints = 150;
    Hero().m_Abilities[0] = 60;
    Hero().m_Growth[0] = 0;
    G* m = Growth();
    EXPECT_EQ(w->factory->m_nSubState, G::SUB_GROWTH);
    // The hundredth point carries over: progress 99 becomes level 61 with progress 0, and the pool
    // falls from 150 to 50.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(m->AddPoint());
    EXPECT_EQ(m->m_Levels[0], 61);
    EXPECT_EQ(m->m_Progress[0], 0);
    EXPECT_EQ(m->m_nPool, 50);
    // Taking one back has to borrow across the level, from 61 and 0 to 60 and 99, and returns the
    // point to the pool.
    ASSERT_TRUE(m->RemovePoint());
    EXPECT_EQ(m->m_Levels[0], 60);
    EXPECT_EQ(m->m_Progress[0], 99);
    EXPECT_EQ(m->m_nPool, 51);
}

TEST_F(HeroGrowth, TheRulesRefuseAnEmptyPoolTheTopLevelEarlierPointsAndTheProfileTab) {
    struct Case {
        const char* what;
        // The hero's state before the entry. Level 99 has points to spend, so its refusal comes
        // from the level and not from the pool.
        int pool, level, progress;
        bool profile;
        bool add, remove;  // whether a first point goes in, then whether one comes out again
    } cases[] = {
        {"an empty pool", 0, 50, 10, false, false, false},
        {"level 99", 10, 99, 0, false, false, false},
        {"points of an earlier visit", 5, 50, 40, false, true, true},
        {"the profile tab", 5, 50, 40, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hero().m_nGrowthPoints = c.pool;
        Hero().m_Abilities[3] = static_cast<uint8_t>(c.level);
        Hero().m_Growth[3] = c.progress;
        G* m = Growth();
        m->Select(3);
        // Nothing of an earlier visit comes out.
        EXPECT_FALSE(m->RemovePoint());
        // Page down turns to the profile tab, where the same pool and level would otherwise allow
        // a point.
        if (c.profile) m->OnItemPageDown();
        EXPECT_EQ(m->AddPoint(), c.add);
        EXPECT_EQ(m->RemovePoint(), c.remove);
        // Whatever went in has come out again, so pool, level and progress must equal the start in
        // all four cases. With progress 40 the point goes to 41 and back, never below 40.
        EXPECT_EQ(m->m_nPool, c.pool);
        EXPECT_EQ(m->m_Levels[3], c.level);
        EXPECT_EQ(m->m_Progress[3], c.progress);
    }
}

TEST_F(HeroGrowth, BackKeepsNothingAndReEntryShowsTheOldPool) {
    Hero().m_nGrowthPoints = 40;
    // A copy, since a pointer into the hero would compare the abilities with themselves.
    const std::vector<uint8_t> before(Hero().m_Abilities, Hero().m_Abilities + G::ABILITIES);
    G* m = Growth();
    m->Select(5);
    for (int i = 0; i < 30; ++i) m->AddPoint();
    m->GoBack();
    EXPECT_EQ(Menu(), G::HUB);
    EXPECT_EQ(Hero().m_nGrowthPoints, 40);
    EXPECT_EQ(std::vector<uint8_t>(Hero().m_Abilities, Hero().m_Abilities + G::ABILITIES), before);
    // 40 and not 10: the thirty points spent before GoBack left no trace.
    EXPECT_EQ(Growth()->m_nPool, 40);
}

TEST_F(HeroGrowth, OkWritesThePointsBack) {
    Hero().m_nGrowthPoints = 120;
    Hero().m_Abilities[1] = 40;
    Hero().m_Growth[1] = 90;
    G* m = Growth();
    m->Select(1);
    // 90 + 15 makes 105, which is level 41 with 5 left over. The pool goes from 120 to 105, the
    // same number by chance.
    for (int i = 0; i < 15; ++i) m->AddPoint();
    Commit(m);
    EXPECT_EQ(Hero().m_nGrowthPoints, 105);
    EXPECT_EQ(Hero().m_Abilities[1], 41);
    EXPECT_EQ(Hero().m_Growth[1], 5);
}

TEST(HeroGrowthNews, CommitResultsPickTheNews) {
    // The result is a set of bits: 1 for new skills, 16 for the call-up, and 17 for both. With 0
    // there is no news, and -1 says that no news screen is needed.
    EXPECT_EQ(G::NewsPurpose(0), -1);
    EXPECT_EQ(G::NewsPurpose(1), 32);
    EXPECT_EQ(G::NewsPurpose(16), 31);
    EXPECT_EQ(G::NewsPurpose(17), 33);
}

TEST_F(HeroGrowth, ACommitThatCallsHimUpAndTeachesASkillTellsBoth) {
    // Every ability at 99: his position's call-up standard and every skill's are reached.
    Hero().m_nGrowthPoints = 0;
    std::fill(Hero().m_Abilities, Hero().m_Abilities + G::ABILITIES, 99);
    // With no skill learned and no call-up so far, everything he reaches now counts as new.
    std::fill(Hero().m_Skills, Hero().m_Skills + CBecomeLegendPlayer::SKILLS, 0);
    Hero().m_bNationalMember = 0;
    Commit(Growth());
    EXPECT_EQ(Menu(), G::NEWS);
    EXPECT_EQ(Purpose(), G::PURPOSE_BOTH);
    EXPECT_TRUE(Hero().m_bNationalMember);
    // Entered again to get the menu with its type; the purpose set by the commit still stands and
    // selects what is told.
    auto* news = Enter<CBaLGrowthPopupMenu>(G::NEWS);
    EXPECT_TRUE(news->m_bCallUp);
    EXPECT_TRUE(news->m_bSkills);
    EXPECT_EQ(news->m_NewSkills.size(), static_cast<size_t>(CBecomeLegendPlayer::SKILLS));
    news->GoNext();
    EXPECT_EQ(Menu(), G::HUB);
    // Leaving the news clears the marks, otherwise the next commit would tell the same skills
    // again.
    for (int k = 0; k < CBecomeLegendPlayer::SKILLS; ++k) EXPECT_EQ(Hero().m_NewSkills[k], 0) << k;
    // Nothing new the next time: straight back to the hub.
    Commit(Growth());
    EXPECT_EQ(Menu(), G::HUB);
}

TEST_F(HeroGrowth, TheNewsOfASkillAloneOrACallUpAlone) {
    struct Case {
        int purpose;
        bool callUp, skills;
    } cases[] = {{31, true, false}, {32, false, true}};
    for (const Case& c : cases) {
        // The mark is set in both cases, so the first shows that purpose 31 hides a new skill even
        // when there is one.
        Hero().m_NewSkills[2] = 1;
        w->factory->m_nPurpose = static_cast<signed char>(c.purpose);
        auto* news = Enter<CBaLGrowthPopupMenu>(G::NEWS);
        EXPECT_EQ(news->m_bCallUp, c.callUp) << c.purpose;
        EXPECT_EQ(news->m_bSkills, c.skills) << c.purpose;
        EXPECT_EQ(news->m_NewSkills, c.skills ? std::vector<int>({2}) : std::vector<int>()) << c.purpose;
    }
}

}  // namespace
