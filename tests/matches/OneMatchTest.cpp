// One match, one loop: a match watched in the game from its title screen and the same match played by
// kvmatch --match agree update for update, at the game's 30 frames a second and at 15, although the
// game draws every frame, goes through the half-time highlights and the statistics, and plays at 8
// updates a frame where kvmatch plays one.
#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "QuickMatch.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/MatchFrame.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "host/Host.h"

namespace {

struct Point {
    int x, y;
};
// View pixels of the faster speed button and the statistics' Next.
const Point kFaster = {767, 27}, kStatisticsNext = {400, 429};

CGSMatchPlaying* Match() {
    CGame* g = g_pGameApp;
    return g && g->GetCurrenGameState() == CGameState::GS_MATCH ? static_cast<CGSMatchPlaying*>(g->GetCurrenState())
                                                                : nullptr;
}

int Menu() { return g_pGameApp && g_pGameApp->GetMenuFactory() ? g_pGameApp->GetMenuFactory()->m_nCurMenu : -1; }

// The digests of every update of the match the game shows when the title starts a watched match,
// seeded as kvmatch seeds its match: the game's draws from the set-up on.
std::vector<std::string> WatchInTheGame(unsigned seed, int frameMs) {
    std::vector<std::string> digests;
    CMatchFrame::SetTraceHook([&](const CMatchFrame& f) { digests.push_back(f.Digest()); });
    kvtest::RunOptions o;
    o.frames = 8000;
    o.frameWorkMs = frameMs - 10;  // the frame timer's 10 ms and the work
    bool seeded = false;
    int busyUntil = 0, pressedAt = -1;
    Point pressed{};
    o.onFrame = [&](int frame) {
        if (pressedAt >= 0 && frame >= pressedAt + 2) {
            host::InjectTouch(host::TOUCH_RELEASED, pressed.x, pressed.y, 0);
            pressedAt = -1;
        }
        auto tap = [&](Point p) {
            host::InjectTouch(host::TOUCH_PRESSED, p.x, p.y, 0);
            pressed = p, pressedAt = frame, busyUntil = frame + 6;
        };
        CGame* g = g_pGameApp;
        if (!g || frame < busyUntil) return;
        CGSMatchPlaying* m = Match();
        if (!m) {
            if (!seeded && g->GetCurrenGameState() == CGameState::GS_MENU && Menu() == CMenuFactory::MENU_NEW_MAIN) {
                std::srand(seed);
                seeded = true;
                kvtest::QuickMatch watch;
                watch.userPlays = false;
                kvtest::StartQuickMatch(g, watch);
            }
            return;
        }
        if (m->m_nRunState == CGameState::RS_PAUSED && Menu() == CMenuFactory::MENU_STATISTICS) {
            if (g->GetAIManager()->GetTeamManager()->CanEndMatch())
                host::RequestQuit();
            else
                tap(kStatisticsNext);
            return;
        }
        // Faster, to 8 updates a frame, once the walk-on is over (a tap during it would end it).
        CAIManager* ai = g->GetAIManager();
        if (m->m_nRunState == CGameState::RS_RUNNING && !ai->IsReplaying() && ai->GetCvCUpdateRatio() < 8 &&
            ai->GetTeamManager()->m_ShareStatus.nMatchState == MATCH_STATE_PLAY)
            tap(kFaster);
    };
    EXPECT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(seeded);
    CMatchFrame::SetTraceHook(nullptr);
    return digests;
}

std::vector<std::string> PlayInKvmatch(unsigned seed, int fps) {
    kvtest::ToolResult r = kvtest::RunTool("kvmatch", "--match --digest --seed " + std::to_string(seed) + " --fps " +
                                                          std::to_string(fps) + " --res " KAVRIN_TEST_RES_DIR);
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    std::vector<std::string> digests;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("digest ", 0) == 0) digests.push_back(line.substr(7));
    return digests;
}

class OneMatch : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(OneMatch, TheGameAndKvmatchPlayItUpdateForUpdate) {
    if (kvtest::ToolPath("kvmatch").empty()) FAIL() << "kvmatch is not built";
    const int fps = GetParam();
    const unsigned seed = 7;
    const std::vector<std::string> game = WatchInTheGame(seed, 1000 / fps);
    const std::vector<std::string> runner = PlayInKvmatch(seed, fps);
    ASSERT_GT(runner.size(), 3000u);
    for (size_t u = 0; u < runner.size() && u < game.size(); ++u)
        ASSERT_EQ(game[u], runner[u]) << "the runs part at update " << u + 1 << " of " << runner.size();
    // The game's run ends at the full-time statistics, after the runner's last update.
    EXPECT_EQ(game.size(), runner.size());
    EXPECT_NE(runner.back().find(" period 2 "), std::string::npos) << runner.back();
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, OneMatch, ::testing::Values(30, 15));
