// The scripted run of scripts/shots.txt as kavrin runs it (headless, a fresh home), in each of the six
// languages: every screenshot it takes shows the screen its name says, each differs from the one
// before, no text is drawn without wording and no resource is missing, and the replay it stores from
// the replay controls passes `kvreplay check`. Japanese, which the system's language never chooses, is
// chosen first on the language screen by scripts/japanese.txt.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/replay/SelectReplayMenu.h"
#include "host/Host.h"

namespace {

using MP = CGSMatchPlaying;

CGSMatchPlaying* Match() {
    CGame* g = g_pGameApp;
    if (!g || g->GetCurrenGameState() != CGameState::GS_MATCH) return nullptr;
    return static_cast<CGSMatchPlaying*>(g->GetCurrenState());
}

const _TeamShareStatus& Share() { return g_pGameApp->GetAIManager()->GetTeamManager()->m_ShareStatus; }

// The match runs (not paused, not loading) in this match state, outside any replay.
bool Running(int matchState) {
    const CGSMatchPlaying* m = Match();
    return m && m->m_nRunState == CGameState::RS_RUNNING && !m->IsReplaying() && Share().nMatchState == matchState;
}

// The entrance's pictures change with its update count: the weather row first, the line-up boards
// later (250 updates later on the camera's first path).
bool Entrance(bool lineUps) {
    if (!Running(MATCH_STATE_ENTRANCE)) return false;
    const CKVCamera* camera = g_pGameApp->GetKVCamera();
    if (camera->m_nVariant >= 5) return false;
    const int extra = camera->m_nParameter == 0 ? 250 : 0;
    const int t = Share().nMatchStateUpdates;
    return lineUps ? t >= 210 + extra && t < 940 + extra : t < 150 + extra;
}

bool Menu(int menu) {
    CGame* g = g_pGameApp;
    return Match() && Match()->m_nRunState == CGameState::RS_PAUSED && g->GetMenuFactory()->m_nCurMenu == menu;
}

// Each screen a screenshot may be named for, as the game shows it when the frame is drawn.
struct ScreenRule {
    const char* name;
    std::function<bool()> shown;
};
const std::vector<ScreenRule>& Screens() {
    static const std::vector<ScreenRule> rules = {
        {"loading", [] { return Match() && Match()->m_nRunState == CGameState::RS_LOADING; }},
        {"entrance_weather", [] { return Entrance(false); }},
        {"entrance_lineup", [] { return Entrance(true); }},
        // Score bar, radar and the speed control, at the speed the button chose.
        {"play",
         [] {
             CAIManager* ai = g_pGameApp->GetAIManager();
             return Running(MATCH_STATE_PLAY) && ai->GetDevice()->IsComputerOnlyMatch() &&
                    ai->GetCvCUpdateRatio() == 8 && Share().nCommentNo == -1;
         }},
        // The goal caption stands in the middle of the screen.
        {"goal_caption",
         [] {
             const CGSMatchPlaying* m = Match();
             return Running(MATCH_STATE_KICKOFF_GOAL) && (m->m_nCaptionNumber == 3 || m->m_nCaptionNumber == 34) &&
                    m->m_nCaptionCounter >= 35 && m->m_nCaptionCounter <= 65;
         }},
        {"replay_controls",
         [] {
             const CGSMatchPlaying* m = Match();
             return m && m->m_nRunState == CGameState::RS_RUNNING && m->IsReplaying() && !m->IsHalfTimeHighlights() &&
                    m->m_nReplayMode != MP::REPLAY_NONE && m->ReplayFrameCount() > 0;
         }},
        {"replay_saved",
         [] {
             if (!Menu(CMenuFactory::MENU_SELECT_REPLAY)) return false;
             auto* menu = static_cast<CSelectReplayMenu*>(g_pGameApp->GetMenuFactory()->GetCurrentMenu());
             return menu->m_nMessageTimer >= 0 && menu->m_nMessageText == CSelectReplayMenu::TEXT_SAVED &&
                    menu->m_bRowValid[menu->m_nSavedRow];
         }},
        // The summary's goal list shows after its first 30 updates.
        {"half_time_summary",
         [] {
             return Running(MATCH_STATE_PERIOD_END) && Share().nPeriod == 1 && Share().nMatchStateUpdates > 30 &&
                    g_pGameApp->GetAIManager()->GetTeamManager()->m_Team[0].m_nGoalRecords +
                            g_pGameApp->GetAIManager()->GetTeamManager()->m_Team[1].m_nGoalRecords >
                        0;
         }},
        {"statistics", [] { return Menu(CMenuFactory::MENU_STATISTICS) && Share().nPeriod == 1; }},
        {"second_half",
         [] {
             return Running(MATCH_STATE_PLAY) && Share().nPeriod == 2 &&
                    g_pGameApp->GetAIManager()->GetCvCUpdateRatio() == 8;
         }},
    };
    return rules;
}

// The screen a name such as "5_goal_caption.png" promises: the part between the number and the dot.
std::string ScreenOf(const std::string& file) {
    std::string base = file.substr(file.rfind('/') + 1);
    size_t under = base.find('_'), dot = base.rfind('.');
    return under == std::string::npos || dot == std::string::npos ? base : base.substr(under + 1, dot - under - 1);
}

// What the game shows now, for the timeline a failure prints.
std::string Classify() {
    CGame* g = g_pGameApp;
    if (!g || !g->GetMenuFactory()) return "starting";
    for (const ScreenRule& r : Screens())
        if (r.shown()) return r.name;
    if (g->GetCurrenGameState() != CGameState::GS_MATCH)
        return "state " + std::to_string(g->GetCurrenGameState()) + " menu " +
               std::to_string(g->GetMenuFactory()->m_nCurMenu);
    const CGSMatchPlaying* m = Match();
    if (m->m_nRunState == CGameState::RS_PAUSED)
        return "paused, menu " + std::to_string(g->GetMenuFactory()->m_nCurMenu);
    return std::string(m->IsReplaying() ? "replay in " : "") + "match state " + std::to_string(Share().nMatchState);
}

struct Shot {
    int frame = 0;
    std::string file, screen;
    bool shown = false;
    std::vector<uint8_t> pixels = {};
};

// The share of pixels that differ between two frames, in thousandths.
int DifferingPerMille(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1000;
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differ;
    return static_cast<int>(differ * 1000 / (a.size() / 4));
}

class ScriptedShots : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptedShots, EachScreenshotShowsItsScreenAndTheStoredReplayChecks) {
    const std::string locale = GetParam();
    kvtest::RunOptions o;
    o.locale = locale;
    o.home = kvtest::FreshHome();
    o.gameArgs = {"--computer-match"};
    std::string err;
    if (locale == "ja") {
        kvtest::RunOptions choose = o;
        ASSERT_TRUE(host::LoadScript(std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/japanese.txt", choose.script, err))
            << err;
        choose.frames = 1000;
        ASSERT_EQ(kvtest::RunGame(choose), 0);
    }
    ASSERT_TRUE(host::LoadScript(std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/shots.txt", o.script, err)) << err;
    // The screenshots go to this test's folder under their own names.
    const std::string dir = kvtest::FreshDir("shots");
    std::vector<Shot> shots;
    for (const kvtest::ScriptShot& m : kvtest::MoveScreenshots(o.script, dir, o.frames)) {
        Shot s;
        s.frame = m.frame;
        s.file = m.file;
        s.screen = ScreenOf(m.file);
        shots.push_back(s);
    }
    ASSERT_FALSE(shots.empty());
    for (const Shot& s : shots) {
        bool known = false;
        for (const ScreenRule& r : Screens()) known |= s.screen == r.name;
        EXPECT_TRUE(known) << s.file << " names no screen this test knows";
    }
    // A new process draws from a generator seeded with 1; the suite's earlier tests have drawn from it.
    std::srand(1);
    std::string timeline, current;
    int since = 0;
    o.onFrame = [&](int f) {
        // A screenshot taken before this frame runs shows what the game is in now.
        for (Shot& s : shots) {
            if (s.frame != f) continue;
            s.shown = [&] {
                for (const ScreenRule& r : Screens())
                    if (r.name == s.screen) return r.shown();
                return false;
            }();
            EXPECT_TRUE(host::ReadFrame(s.pixels));
        }
        std::string now = Classify();
        if (now != current) {
            if (!current.empty())
                timeline += "  " + std::to_string(since) + "-" + std::to_string(f - 1) + " " + current + "\n";
            current = now;
            since = f;
        }
    };
    int language = -1;
    o.onEnd = [&] { language = g_pGameApp->GetLanguageIndex(); };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    const std::string locales[] = {"en", "fr", "de", "it", "es", "ja"};
    EXPECT_EQ(language >= 0 && language < 6 ? locales[language] : "", locale) << "the run's language";
    timeline += "  " + std::to_string(since) + "- " + current + "\n";

    bool allShown = true;
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        EXPECT_TRUE(s.shown) << "frame " << s.frame << " is not " << s.screen;
        allShown &= s.shown;
        struct stat st = {};
        EXPECT_TRUE(::stat(s.file.c_str(), &st) == 0 && st.st_size > 0) << s.file << " was not written";
        EXPECT_FALSE(kvtest::DrawnEmpty(s.pixels)) << s.file << " is drawn empty";
        if (s.screen == "second_half" && !s.pixels.empty()) {
            // The score bar keeps its light clock panel (at (137, 11) of the 480 x 320 screen) and the
            // pitch shows green in the middle of the screen.
            const kvtest::Rgb clock = kvtest::PixelAt(s.pixels, 290, 30);
            EXPECT_GT(clock.r + clock.g + clock.b, 500) << s.file << ": the clock's panel";
            int green = 0;
            for (int x = 100; x < 800; x += 100) {
                const kvtest::Rgb p = kvtest::PixelAt(s.pixels, x, 300);
                green += p.g > p.r && p.g > p.b && p.g > 60;
            }
            EXPECT_GE(green, 4) << s.file << ": the pitch";
        }
        if (i > 0) {
            EXPECT_GE(DifferingPerMille(shots[i - 1].pixels, s.pixels), 20)
                << s.file << " looks like " << shots[i - 1].file;
        }
    }
    if (!allShown)
        ADD_FAILURE() << "where the screens fell in this run (move the script's frames to them):\n" << timeline;

    // The run finds every resource it asks for, and every text it draws has its wording.
    for (const std::string& line : host::GetStats().log) {
        const bool missing = line.find("not found") != std::string::npos ||
                             line.find("cannot load") != std::string::npos || line.find("missing") != std::string::npos;
        if (missing) ADD_FAILURE() << "logged: " << line;
        if (line.find("has no wording") != std::string::npos) ADD_FAILURE() << "logged: " << line;
    }

    // The replay stored from the replay controls is the file's one replay, and it is sound.
    const std::string replay = "'" + o.home + "/replay'";
    kvtest::ToolResult check = kvtest::RunTool("kvreplay", "check " + replay);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    kvtest::ToolResult list = kvtest::RunTool("kvreplay", "list " + replay);
    EXPECT_NE(list.output.find("(1 of 32 used)"), std::string::npos) << list.output;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScriptedShots, ::testing::Values("en", "fr", "de", "it", "es", "ja"));

}  // namespace
