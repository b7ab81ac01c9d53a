// What the user is shown of damaged saves: a saved league whose slot is damaged is dropped at the start
// and named by a notice over the title screen, which takes the touches until OK; the replay list
// marks a slot whose image fails its check, and one cut short, as damaged and does not play them.
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ReplaySave.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/LostCompetitionNotice.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/replay/SelectReplayMenu.h"
#include "host/Host.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

CGame* Game() { return g_pGameApp; }
bool InMenus(int menu) {
    CGame* g = Game();
    return g && g->GetCurrenGameState() == CGameState::GS_MENU && g->GetMenuFactory() &&
           g->GetMenuFactory()->m_nCurMenu == menu;
}
CSelectReplayMenu* Replays() {
    return InMenus(CMenuFactory::MENU_SELECT_REPLAY)
               ? static_cast<CSelectReplayMenu*>(Game()->GetMenuFactory()->GetCurrentMenu())
               : nullptr;
}

// View pixels (800 x 480) of the screen's points (480 x 320).
struct Point {
    int x, y;
};
// The title's game modes, the modes' saved replays, the notice's OK and the first replay slot.
const Point kGameModes = {640, 205}, kReplays = {561, 361}, kOk = {400, 360}, kPlay = {553, 426};

}  // namespace

TEST(DamagedSavesShown, TheDroppedLeagueIsNamedAndDamagedReplaysAreMarked) {
    ASSERT_FALSE(kvtest::ToolPath("kvcomp").empty());
    const std::string home = kvtest::FreshHome();
    const int league = CL_LEAGUE_ENGLAND;
    ASSERT_EQ(
        kvtest::RunTool("kvcomp", "new --type 6 --team 70 --home '" + home + "' --res " KAVRIN_TEST_RES_DIR).exitCode,
        0);
    std::string save = Read(home + "/kvbsav");
    ASSERT_GT(save.size(), size_t(SaveFileLayout::RulerSlotOffset(league)));
    save[SaveFileLayout::RulerSlotOffset(league)] = 99;  // the slot names another competition
    Write(home + "/kvbsav", save);
    // Slot 0 holds a wholly zeroed image; slot 2 is marked used but lies past the file's end.
    std::string replay(CReplaySave::SlotOffset(1), '\0');
    replay[0] = 1 | 4;
    Write(home + "/replay", replay);

    struct Step {
        const char* name;
        std::function<bool()> ready;
        Point tap;
        std::function<void()> check;
    };
    const Step steps[] = {
        {"notice",
         [] { return InMenus(CMenuFactory::MENU_NEW_MAIN); },
         {-1, -1},
         [&] {
             ASSERT_TRUE(CLostCompetitionNotice::Showing(Game()));
             EXPECT_EQ(Game()->GetTournament()->LostCompetitions(), std::vector<int>({league}));
             EXPECT_FALSE(Game()->GetTournament()->HasSaved(CL_LEAGUE_ENGLAND));
         }},
        {"title_held", [] { return true; }, kGameModes,
         [] { EXPECT_TRUE(InMenus(CMenuFactory::MENU_NEW_MAIN)) << "the title under the notice took the touch"; }},
        {"ok", [] { return true; }, kOk, [] { EXPECT_FALSE(CLostCompetitionNotice::Showing(Game())); }},
        {"game_modes", [] { return true; }, kGameModes, [] { EXPECT_TRUE(InMenus(CMenuFactory::MENU_GAME_MODE)); }},
        {"replays", [] { return true; }, kReplays,
         [] {
             CSelectReplayMenu* m = Replays();
             ASSERT_NE(m, nullptr);
             // Slot 0 fails its check, slot 1 is free; slot 2, cut short, two pages on.
             EXPECT_FALSE(m->m_bRowValid[0]);
             EXPECT_FALSE(m->m_bRowValid[1]);
             m->OnItemPageDown();
             m->OnItemPageDown();
             EXPECT_EQ(m->Slot(0), 2);
             EXPECT_FALSE(m->m_bRowValid[0]);
             m->OnItemPageUp();
             m->OnItemPageUp();
         }},
        {"damaged_not_played", [] { return true; }, kPlay,
         [] { EXPECT_NE(Replays(), nullptr) << "a damaged slot was played"; }},
    };
    // A menu acts on a press some frames after the release.
    const int kSettle = 10;
    size_t next = 0;
    int started = -1;
    kvtest::RunOptions o;
    o.frames = 3000;
    o.home = home;
    o.onFrame = [&](int frame) {
        if (next >= std::size(steps) || !Game()) return;
        const Step& s = steps[next];
        if (started < 0) {
            if (!s.ready()) return;
            started = frame;
        }
        const int t = frame - started;
        if (s.tap.x >= 0 && t == 0) host::InjectTouch(host::TOUCH_PRESSED, s.tap.x, s.tap.y, 0);
        if (s.tap.x >= 0 && t == 2) host::InjectTouch(host::TOUCH_RELEASED, s.tap.x, s.tap.y, 0);
        if (t < kSettle) return;
        SCOPED_TRACE(s.name);
        s.check();
        std::vector<uint8_t> shot;
        if (host::ReadFrame(shot))
            host::WritePng(kvtest::OutDir() + "/damaged_" + std::to_string(next) + "_" + s.name + ".png", shot, 800,
                           480);
        ++next;
        started = -1;
        if (next == std::size(steps)) host::RequestQuit();
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    ASSERT_EQ(next, std::size(steps)) << "stopped before " << steps[next].name;
}
