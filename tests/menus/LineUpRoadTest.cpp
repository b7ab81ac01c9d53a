// The scripted line-up road of scripts/roads/lineup.txt as kavrin runs it (headless, a fresh home, from
// the team selection): every screenshot shows the screen its name says and is not drawn empty, and the
// line-up, formation, mentality and drag chosen in the menus are those of the team in the match.
#include <gtest/gtest.h>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationMenu.h"
#include "host/Host.h"

namespace {

using F = CMenuFactory;

// What a screenshot's name says the game shows: a menu (with the line-up's page, -1 any), or the match.
struct Screen {
    const char* name;
    int menu;  // -1: the match
    int page;
    bool confirm;
};
const Screen kScreens[] = {
    {"01_lineup_page0", F::MENU_FORMATION, 0, false},
    {"02_lineup_page1", F::MENU_FORMATION, 1, false},
    {"03_lineup_page2", F::MENU_FORMATION, 2, false},
    {"04_marked", F::MENU_FORMATION, -1, false},
    {"05_swapped", F::MENU_FORMATION, -1, false},
    {"06_confirm", F::MENU_FORMATION, -1, true},
    {"07_start", F::MENU_START_MATCH, -1, false},
    {"08_strategy", F::MENU_STRATEGY, -1, false},
    {"09_strategy_changed", F::MENU_STRATEGY, -1, false},
    {"10_tuning", F::MENU_STRATEGY_TUNING, -1, false},
    {"11_tuning_dragged", F::MENU_STRATEGY_TUNING, -1, false},
    {"12_strategy_again", F::MENU_STRATEGY, -1, false},
    {"13_tactics", F::MENU_STRATEGY_TACTICS, -1, false},
    {"14_tactics_stepped", F::MENU_STRATEGY_TACTICS, -1, false},
    {"15_start", F::MENU_START_MATCH, -1, false},
    {"16_kickoff", -1, -1, false},
    {"17_match", -1, -1, false},
};

struct Shot {
    int frame = 0;
    std::string file;
    const Screen* screen = nullptr;
    bool shown = false;
    std::vector<uint8_t> pixels;
};

bool Shows(const Screen& s) {
    CGame* g = g_pGameApp;
    if (!g) return false;
    if (s.menu < 0) return g->GetCurrenGameState() == CGameState::GS_MATCH;
    CMenuFactory* f = g->GetMenuFactory();
    if (g->GetCurrenGameState() != CGameState::GS_MENU || !f || f->m_nCurMenu != s.menu) return false;
    if (s.menu != F::MENU_FORMATION) return true;
    const auto* m = static_cast<const CFormationMenu*>(f->GetCurrentMenu());
    if (s.page >= 0 && m->m_nPage != s.page) return false;
    return (m->m_nMode == CFormationMenu::MODE_CONFIRM) == s.confirm;
}

// What the strategy pages leave on the user's team.
struct Choices {
    int formation = -1, mentality = -1;
    std::array<int, 2 * CTeam::PLAYER_COUNT> offsets{};
};
Choices ChoicesOf(const CTeam& team) {
    Choices c;
    c.formation = team.m_nFormation;
    c.mentality = team.GetTeamMentality();
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        c.offsets[2 * i] = team.m_Players[i].m_nOffsetX;
        c.offsets[2 * i + 1] = team.m_Players[i].m_nOffsetZ;
    }
    return c;
}

TEST(LineUpRoad, EachScreenshotShowsItsScreenAndTheChoicesReachTheMatch) {
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    std::string err;
    ASSERT_TRUE(host::LoadScript(std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/roads/lineup.txt", o.script, err))
        << err;
    const std::string dir = kvtest::FreshDir("lineup-road");
    std::vector<Shot> shots;
    int chosenAt = -1;
    for (host::ScriptEvent& e : o.script) {
        o.frames = std::max(o.frames, e.frame);
        if (e.kind != host::ScriptEvent::Screenshot) continue;
        const std::string name = e.file.substr(e.file.rfind('/') + 1);
        e.file = dir + "/" + name;
        Shot s;
        s.frame = e.frame;
        s.file = e.file;
        for (const Screen& k : kScreens)
            if (name == std::string(k.name) + ".png") s.screen = &k;
        EXPECT_TRUE(s.screen) << name << " names no screen this test knows";
        if (s.screen && std::string(s.screen->name) == "12_strategy_again") chosenAt = e.frame;
        shots.push_back(s);
    }
    ASSERT_EQ(shots.size(), std::size(kScreens));
    Choices chosen, played;
    int entry0 = -1, entry2 = -1;
    std::srand(1);
    o.onFrame = [&](int f) {
        // The road starts at the team selection, as --menu 4 opens it.
        if (g_pGameApp && f <= 1) g_pGameApp->m_nStartMenu = F::MENU_TEAM_SELECTION;
        for (Shot& s : shots) {
            if (s.frame != f || !s.screen) continue;
            s.shown = Shows(*s.screen);
            EXPECT_TRUE(host::ReadFrame(s.pixels));
        }
        if (f == chosenAt) chosen = ChoicesOf(g_pGameApp->GetAIManager()->GetTeamManager()->m_Team[0]);
    };
    o.onEnd = [&] {
        const CTeam& team = g_pGameApp->GetAIManager()->GetTeamManager()->m_Team[0];
        played = ChoicesOf(team);
        entry0 = team.m_Squad[0].nCommitted;
        entry2 = team.m_Squad[2].nCommitted;
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    for (const Shot& s : shots) {
        if (!s.screen) continue;
        EXPECT_TRUE(s.shown) << "frame " << s.frame << " is not " << s.screen->name;
        EXPECT_FALSE(kvtest::DrawnEmpty(s.pixels)) << s.file << " is drawn empty";
    }
    // The keeper and the third entry changed places; formation, mentality and the dragged forward's
    // offsets are the match team's.
    EXPECT_EQ(entry0, 2);
    EXPECT_EQ(entry2, 0);
    EXPECT_EQ(played.formation, chosen.formation);
    EXPECT_EQ(played.mentality, chosen.mentality);
    EXPECT_EQ(played.offsets, chosen.offsets);
    bool dragged = false;
    for (int v : chosen.offsets) dragged |= v != 0;
    EXPECT_TRUE(dragged) << "the drag left no offset";
}

}  // namespace
