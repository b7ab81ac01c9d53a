// A finished competition's achievements by its type, its result and its difficulty.
#include "../competitions/RulerFixture.h"
#include "game/MyAchievement.h"

namespace {

// A competition whose result and difficulty the test chooses.
class ChosenResult : public CFriendlyRuler {
public:
    // Fixes the two answers the achievement check asks a ruler for, so no competition has to be
    // played to reach a given result.
    ChosenResult(bool win, int difficulty) : m_bWin(win), m_nChosenDifficulty(difficulty) {}
    bool IsWin() override { return m_bWin; }
    int GetDifficult() override { return m_nChosenDifficulty; }
    bool m_bWin;
    int m_nChosenDifficulty;
};

}  // namespace

// The record is made without a game object and the update takes no arguments, so the competition
// is prepared in the store itself: its type, its ruler and the flag that one is running.
TEST_F(StoreTest, AFinishedCompetitionsAchievements) {
    struct Row {
        int type;
        bool win;
        int difficulty;
        int expected;  // -1 none
    } rows[] = {
        {CL_WORLD_CUP, true, 2, ACHIEVEMENT_CUP_0},
        {CL_CHAMPIONS_CUP, true, 3, ACHIEVEMENT_CUP_1},
        {CL_EUROPE_CUP, true, 2, ACHIEVEMENT_CUP_2_TO_5},
        {CL_AFRICA_CUP, true, 2, ACHIEVEMENT_CUP_2_TO_5},
        {CL_LEAGUE_ENGLAND, true, 2, ACHIEVEMENT_LEAGUE},
        {CL_LEAGUE_BRAZIL, true, 2, ACHIEVEMENT_LEAGUE},
        {CL_LEAGUE_MIXED, true, 2, ACHIEVEMENT_LEAGUE_14},
        {CL_KV_LEAGUE, true, 3, -1},
        {CL_WORLD_CUP, true, 1, -1},  // too easy
        {CL_WORLD_CUP, false, 3, -1},
    };
    CTournament& store = StartStore();
    for (const Row& r : rows) {
        // The previous ruler is deleted before the pointer is replaced, otherwise each row would
        // leak one.
        delete store.m_pRuler;
        store.m_pRuler = new ChosenResult(r.win, r.difficulty);
        store.m_nType = static_cast<uint8_t>(r.type);
        store.m_bInTournament = true;
        CMyAchievement a(nullptr);
        a.UpdateAchievementInCupMode();
        // The test for a negative value comes before the shift, because shifting by -1 is
        // undefined.
        EXPECT_EQ(a.GetNewAchievementBits(), r.expected < 0 ? 0u : 1u << r.expected) << r.type;
    }
    store.m_bInTournament = false;
    CMyAchievement a(nullptr);
    a.UpdateAchievementInCupMode();
    EXPECT_EQ(a.GetNewAchievementBits(), 0u) << "no competition";
}
