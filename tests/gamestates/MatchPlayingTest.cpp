// The match-playing state: the commentary lookup, the replay bar and radar arithmetic, and, through
// OspMain on the sample content, the loading, the pause rules, the blurred still and a whole watched
// match from the title screen back to it.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "KeptMatchView.h"
#include "QuickMatch.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/CommentaryNames.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/ButtonMenu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/PauseMenu.h"
#include "game/menu_iphone/RematchMenu.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/replay/SelectReplayMenu.h"
#include "host/Host.h"
#include "system/Touchpad.h"

namespace {

using MP = CGSMatchPlaying;

// A sorted surname table in the commentary's layout: NUL-padded 16-byte entries, variants numbered.
// The last entry fills its 16 bytes, with no NUL.
struct SurnameTable {
    char entries[9][MP::SURNAME_SIZE] = {"brown", "jsmith", "lee", "lee.2", "lee.3", "mac.ray", "smith", "smith.2"};
    SurnameTable() { std::memcpy(entries[8], "zoltanovicsbergh", MP::SURNAME_SIZE); }
};
const SurnameTable kTable;
const char (*const kSurnames)[MP::SURNAME_SIZE] = kTable.entries;
const int kSurnameCount = 9;

CGSMatchPlaying* Match() {
    CGame* g = g_pGameApp;
    if (!g || g->GetCurrenGameState() != CGameState::GS_MATCH) return nullptr;
    return static_cast<CGSMatchPlaying*>(g->GetCurrenState());
}

// The landscape screen point (480 x 320) as a view pixel (800 x 480).
void Touch(host::TouchPhase phase, int lx, int ly) { host::InjectTouch(phase, lx * 800 / 480, ly * 3 / 2, 0); }

// A tap on a menu button: pressed on one frame, released two frames later.
struct Tapper {
    int pressedAt = -1, releasedAt = -100;
    int now = 0;
    CButtonMenu::Button button = {};
    // A new tap waits a few frames after the last release, so the menu sees the finger lifted.
    bool Busy() const { return pressedAt >= 0 || now < releasedAt + 4; }
    void Tap(const CButtonMenu::Button& b, int frame) {
        button = b;
        pressedAt = frame;
        Touch(host::TOUCH_PRESSED, b.x + b.w / 2, b.y + b.h / 2);
    }
    void OnFrame(int frame) {
        now = frame;
        if (pressedAt >= 0 && frame == pressedAt + 2) {
            releasedAt = frame;
            Touch(host::TOUCH_RELEASED, button.x + button.w / 2, button.y + button.h / 2);
            pressedAt = -1;
        }
    }
};

bool OnTitle() {
    CGame* g = g_pGameApp;
    return g && g->GetCurrenGameState() == CGameState::GS_MENU &&
           g->GetMenuFactory()->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN;
}

void Save(const std::string& name) {
    std::vector<uint8_t> frame;
    if (host::ReadFrame(frame)) host::WritePng(kvtest::OutDir() + "/" + name, frame, 800, 480);
}

}  // namespace

TEST(MatchPlaying, CommentaryLookup) {
    struct Case {
        const char* surname;
        int index;  // -1: not found
        int count;  // variants counted
    } cases[] = {
        {"John Smith", 1, 1},        // two words: initial + last word
        {"Ann Smith", 6, 2},         // "asmith" is missing: the last word alone, with its variant
        {"Brown.", 0, 1},            // a trailing dot goes
        {"BROWN", 0, 1},             // upper case is lowered
        {"Mac.Ray", -1, 0},          // "mray", then "ray": neither is there
        {"O'", -1, 0},               // only a letter and a mark: "o", not there
        {"", -1, 0},                 // empty
        {"...", -1, 0},              // nothing left but marks
        {"Nobody", -1, 0},           // not in the table
        {"zoltanovicsbergh", 8, 1},  // an entry that fills its 16 bytes
    };
    for (const Case& c : cases) {
        int count = 0;
        EXPECT_EQ(MP::FindSoundIndex(c.surname, count, kSurnames, kSurnameCount), c.index) << c.surname;
        EXPECT_EQ(count, c.count) << c.surname;
    }
    // Without a table nothing is found.
    MP::SetSurnameTable(nullptr, 0);
    int count = 0;
    EXPECT_EQ(MP::FindSoundIndex("Smith", count), -1);
    MP::SetSurnameTable(kSurnames, kSurnameCount);
    EXPECT_EQ(MP::FindSoundIndex("Smith", count), 6);
    MP::SetSurnameTable(g_CommentaryNames, COMMENTARY_NAME_COUNT);
}

TEST(MatchPlaying, CommentaryLookupOnTheSampleTable) {
    // The game's own table: every surname with numbered variants is found with its variants counted,
    // also as the second word of two and with a trailing dot.
    int checked = 0;
    for (int i = 0; i + 1 < COMMENTARY_NAME_COUNT && checked < 20; ++i) {
        const char* e = g_CommentaryNames[i];
        if (std::strchr(e, '.') || !std::strchr(g_CommentaryNames[i + 1], '.')) continue;
        int variants = 1;
        while (i + variants < COMMENTARY_NAME_COUNT && MP::KV_strcmp(e, g_CommentaryNames[i + variants]) == 0 &&
               variants < 3)
            ++variants;
        std::string name(e, strnlen(e, MP::SURNAME_SIZE));
        std::string upper = name;
        upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
        for (const std::string& surname : {upper, upper + ".", "Zq " + upper}) {
            int count = 0;
            int found = MP::FindSoundIndex(surname.c_str(), count);
            ASSERT_GE(found, i) << surname;
            EXPECT_LT(found, i + variants) << surname;
            EXPECT_GE(count, 1) << surname;
            EXPECT_LE(count, 3) << surname;
        }
        EXPECT_EQ(MP::KV_strcmp(e, g_CommentaryNames[i + 1]), 0) << "a key equals an entry up to its dot";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(MatchPlaying, AKeyEqualsAnEntryUpToItsDot) {
    struct Case {
        const char *a, *b;
        int sign;
    } cases[] = {
        {"lee", "lee", 0},   {"lee", "lee.2", 0}, {"le", "lee", -1}, {"lees", "lee.2", 1},
        {"lee.2", "lee", 1}, {"", ".", 0},        {"\xe9", "a", 1},  // bytes compare unsigned
    };
    for (const Case& c : cases) {
        int r = MP::KV_strcmp(c.a, c.b);
        EXPECT_EQ(r > 0 ? 1 : r < 0 ? -1 : 0, c.sign) << c.a << " / " << c.b;
    }
    // A key that ends where entries have their variant mark finds one of them.
    int i = MP::BinarySearch("lee", kSurnames, kSurnameCount);
    EXPECT_TRUE(i >= 2 && i <= 4) << i;
}

TEST(MatchPlaying, ReplayBar) {
    struct Case {
        int x, frames, target;
    } cases[] = {
        {8, 150, 0}, {474, 150, 149}, {600, 150, 149}, {0, 150, 0}, {241, 150, 75},
        {8, 10, 0},  {474, 10, 9},    {100, 1, 0},     {8, 0, -1},  {300, 0, -1},  // an empty ring: no drag
    };
    for (const Case& c : cases) EXPECT_EQ(MP::ReplayDragFrame(c.x, c.frames), c.target) << c.x << " of " << c.frames;
    EXPECT_EQ(MP::ReplayMarkerX(0, 0), -1) << "no marker on an empty ring";
    EXPECT_EQ(MP::ReplayMarkerX(75, 150), 233);
    EXPECT_EQ(MP::ReplayMarkerX(149, 150), 462);
}

TEST(MatchPlaying, RadarDots) {
    // Box 90 x 57 at the bottom middle of 480 x 320: left 195, centre (240, 281), quarters 217 and 262.
    int px, py;
    MP::RadarPoint(0, 0, 480, 320, px, py);
    EXPECT_EQ(px, 240);
    EXPECT_EQ(py, 281);
    EXPECT_EQ(MP::NudgeRadarX(px, 480, false), 243) << "a player on the centre line is 3 right of the centre";
    struct Case {
        int px;
        bool ball;
        int nudged;
    } cases[] = {
        {200, false, 201}, {217, false, 217}, {230, false, 229}, {250, false, 253}, {262, false, 262},
        {270, false, 270}, {230, true, 229},  {240, true, 241},  {262, true, 264},  {270, true, 272},
    };
    for (const Case& c : cases) EXPECT_EQ(MP::NudgeRadarX(c.px, 480, c.ball), c.nudged) << c.px << " ball " << c.ball;
    // The pitch's corner (-8448, 5376 render units) is the box's corner.
    MP::RadarPoint(-8448, 5376, 480, 320, px, py);
    EXPECT_EQ(px, 240 - 45);
    EXPECT_EQ(py, 281 + 28);
}

namespace {

// Runs the game to the title screen, starts a short match there (watched, or played by the user on
// side 0), and calls step once a frame while the match state exists; returns the frames the match
// spent loading.
struct WatchRun {
    kvtest::RunOptions o;
    Tapper tap;
    int watchAt = -1;
    int loadingFrames = 0;
    std::function<void(int, CGSMatchPlaying&)> step;
    std::function<void(int)> other;
    // watch: nobody plays; else the user does (his first match then goes without the lessons).
    explicit WatchRun(int frames, bool watch = true) {
        o.frames = frames;
        o.onFrame = [this, watch](int frame) {
            tap.OnFrame(frame);
            CGame* g = g_pGameApp;
            if (watchAt < 0 && OnTitle() && !tap.Busy()) {
                g->GetTournament()->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
                kvtest::QuickMatch q;
                q.userPlays = !watch;
                kvtest::StartQuickMatch(g, q);
                watchAt = frame;
            }
            if (CGSMatchPlaying* m = Match()) {
                if (m->m_nRunState == CGameState::RS_LOADING) loadingFrames++;
                if (step) step(frame, *m);
            } else if (other) {
                other(frame);
            }
        };
    }
};

}  // namespace

TEST(MatchPlaying, FromTheTitleTheChosenElevensWalkOutAndTheFirstStoppageHoldsNothingUp) {
    // Landscape points of a tap on the pitch (which ends the walk-on) and of the faster button.
    const CButtonMenu::Button kPitch = {235, 155, 10, 10, 0, nullptr}, kFaster = {455, 13, 10, 10, 0, nullptr};
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "Watch" : "Play");
        WatchRun run(4000, watch);
        bool walkedOut = false, kickedOff = false, stopped = false, done = false;
        int stoppage = -1;
        run.step = [&](int frame, CGSMatchPlaying& m) {
            if (done || m.m_nRunState != CGameState::RS_RUNNING || m.IsReplaying() || run.tap.Busy()) return;
            CAIManager* ai = g_pGameApp->GetAIManager();
            CTeamManager* tm = ai->GetTeamManager();
            const _TeamShareStatus& ss = tm->m_ShareStatus;
            if (!walkedOut) {
                walkedOut = true;
                for (const CTeam& team : tm->m_Team) {
                    EXPECT_EQ(team.m_nSubstitutionsMade, 0) << "side " << team.m_nTeamIndex;
                    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
                        EXPECT_EQ(team.m_Squad[e].nPending, team.m_Squad[e].nCommitted)
                            << "side " << team.m_nTeamIndex << " entry " << e
                            << ": a change left for the first stoppage";
                }
            }
            if (ss.nMatchState == MATCH_STATE_ENTRANCE) {
                if (ss.nMatchStateUpdates > 20) run.tap.Tap(kPitch, frame);
                return;
            }
            if (ss.nMatchState == MATCH_STATE_PLAY) kickedOff = true;
            if (!kickedOff) return;
            EXPECT_EQ(ss.nSubstitutionAnnounce, 0) << "something announced in state " << int(ss.nMatchState);
            if (ss.nMatchState != MATCH_STATE_PLAY && !stopped) {
                stopped = true;
                stoppage = ss.nMatchState;
            }
            // A restart laid out and taken without banners is back in play within a few hundred updates;
            // one of the user's waits for him, past the time a banner would have shown.
            if (watch && stopped && ss.nMatchState == stoppage) {
                EXPECT_LT(ss.nMatchStateUpdates, 400) << "the first restart is held up";
            }
            if (stopped && (ss.nMatchState == MATCH_STATE_PLAY || (!watch && ss.nMatchStateUpdates > 200))) {
                done = true;
                host::RequestQuit();
                return;
            }
            if (watch && ss.nMatchState == MATCH_STATE_PLAY && ai->GetCvCUpdateRatio() < 8) run.tap.Tap(kFaster, frame);
        };
        ASSERT_EQ(kvtest::RunGame(run.o), 0);
        EXPECT_TRUE(kickedOff);
        EXPECT_TRUE(stopped);
    }
}

TEST(MatchPlaying, LoadingLastsItsFramesEvenAfterAnInterruptedOne) {
    // The first match state is left while it loads; the next one still loads for its full time.
    int interruptedAt = -1, secondLoading = 0, secondStart = -1;
    WatchRun run(800);
    run.step = [&](int frame, CGSMatchPlaying& m) {
        if (interruptedAt < 0 && m.m_nRunState == CGameState::RS_LOADING && nCount == 100) {
            interruptedAt = frame;
            g_pGameApp->GetMenuFactory()->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
            g_pGameApp->SetGameState(CGameState::GS_MENU);
        } else if (interruptedAt >= 0) {
            if (secondStart < 0) secondStart = frame;
            if (m.m_nRunState == CGameState::RS_LOADING) secondLoading++;
        }
    };
    run.other = [&](int) {
        if (interruptedAt >= 0 && secondStart < 0 && OnTitle()) g_pGameApp->SetGameState(CGameState::GS_MATCH);
    };
    ASSERT_EQ(kvtest::RunGame(run.o), 0);
    ASSERT_GE(interruptedAt, 0);
    EXPECT_GE(secondLoading, MP::MIN_LOADING_FRAMES);
    EXPECT_LE(secondLoading, MP::MIN_LOADING_FRAMES + 30);
}

TEST(MatchPlaying, PauseRulesAndTheBlurredStill) {
    struct Case {
        int matchState;
        int cameraMode;  // 0: leave it
        int replayMode;
        bool pausable;
    } cases[] = {
        {MATCH_STATE_PLAY, 0, 0, true},
        {MATCH_STATE_THROWIN, 0, 0, true},
        {MATCH_STATE_CORNER, 0, 0, true},
        {MATCH_STATE_PERIOD_END, 0, 0, false},
        {MATCH_STATE_CARD, 0, 0, false},
        {MATCH_STATE_PERIOD_OVER, 0, 0, false},
        {MATCH_STATE_HIGHLIGHTS, 0, 0, false},
        {MATCH_STATE_ENTRANCE, 0, 0, false},
        {16, 0, 0, false},
        {MATCH_STATE_PLAY, CAMERA_CELEBRATION, 0, false},
        {MATCH_STATE_PLAY, 0, MP::REPLAY_USER, false},
        {MATCH_STATE_PLAY, 0, MP::REPLAY_PAUSED, false},
    };
    bool checked = false;
    int pausedAt = -1, resumedAt = -1;
    kvtest::Rgb before = {}, still = {};
    std::vector<uint8_t> frame;
    WatchRun run(760);
    run.step = [&](int f, CGSMatchPlaying& m) {
        CGame* g = g_pGameApp;
        CTeamManager* tm = g->GetAIManager()->GetTeamManager();
        if (m.m_nRunState != CGameState::RS_RUNNING && pausedAt < 0) return;
        if (!checked) {
            _TeamShareStatus& ss = tm->m_ShareStatus;
            uint8_t state = ss.nMatchState;
            CKVCamera* camera = g->GetKVCamera();
            uint8_t mode = camera->m_nMode;
            for (const Case& c : cases) {
                ss.nMatchState = static_cast<uint8_t>(c.matchState);
                if (c.cameraMode) camera->m_nMode = static_cast<uint8_t>(c.cameraMode);
                m.m_nReplayMode = static_cast<uint8_t>(c.replayMode);
                EXPECT_EQ(m.IsPausable(), c.pausable)
                    << "state " << c.matchState << " camera " << c.cameraMode << " replay " << c.replayMode;
                camera->m_nMode = mode;
            }
            ss.nMatchState = state;
            m.m_nReplayMode = MP::REPLAY_NONE;
            checked = true;
            return;
        }
        // Well into the entrance the scene is drawn; the pause takes its still.
        if (pausedAt < 0 && f > run.watchAt + 330) {
            ASSERT_TRUE(host::ReadFrame(frame));
            before = kvtest::PixelAt(frame, 560, 90);
            m.DoPause();
            EXPECT_EQ(m.m_nBlurState, MP::BLUR_CAPTURE);
            EXPECT_EQ(g->GetMenuFactory()->m_nCurMenu, CMenuFactory::MENU_PAUSE);
            EXPECT_EQ(g->GetAIManager()->m_bPaused, 1);
            pausedAt = f;
        } else if (pausedAt >= 0 && f == pausedAt + 1) {
            EXPECT_EQ(m.m_nBlurState, MP::BLUR_SHOWN) << "the render of the pausing frame took the still";
            EXPECT_EQ(m.m_nRunState, CGameState::RS_PAUSED);
        } else if (pausedAt >= 0 && f == pausedAt + 5) {
            ASSERT_TRUE(host::ReadFrame(frame));
            still = kvtest::PixelAt(frame, 560, 90);
            Save("match_paused.png");
            static_cast<CPauseMenu*>(g->GetMenuFactory()->m_pMenus[CMenuFactory::MENU_PAUSE])->Resume();
            resumedAt = f;
        } else if (resumedAt >= 0 && f == resumedAt + 2) {
            EXPECT_EQ(m.m_nBlurState, MP::BLUR_NONE) << "the first running update drops the still";
            EXPECT_EQ(m.m_nRunState, CGameState::RS_RUNNING);
            EXPECT_EQ(g->GetAIManager()->m_bPaused, 0);
        }
    };
    ASSERT_EQ(kvtest::RunGame(run.o), 0);
    EXPECT_TRUE(checked);
    ASSERT_GE(resumedAt, 0);
    // The still shows the frame it was taken from: the sky above the pitch, softened.
    EXPECT_NEAR(still.r, before.r, 40);
    EXPECT_NEAR(still.g, before.g, 40);
    EXPECT_NEAR(still.b, before.b, 40);
    EXPECT_GT(int(still.r) + still.g + still.b, 60) << "not the black of a cleared screen";
}

TEST(MatchPlaying, AWatchedMatchFromTheTitleBackToIt) {
    // Title, Watch, loading, entrance, play, half time with its statistics, second half, full time,
    // the rematch menu and back to the title, with a screenshot of each step.
    std::vector<std::string> steps;
    auto see = [&](const std::string& step) {
        if (steps.empty() || steps.back() != step) {
            steps.push_back(step);
            Save("watch_" + std::to_string(steps.size()) + "_" + step + ".png");
        }
    };
    WatchRun run(4000);
    std::string emptyFrames;
    run.step = [&](int f, CGSMatchPlaying& m) {
        CGame* g = g_pGameApp;
        CMenuFactory* menus = g->GetMenuFactory();
        const _TeamShareStatus& ss = g->GetAIManager()->GetTeamManager()->m_ShareStatus;
        g->GetAIManager()->SetCvCUpdateRatio(8);
        // Every screen of the match shows something: the frame drawn last, every 25 frames (but for the
        // black the highlights fade through from one to the next).
        std::vector<uint8_t> frame;
        const bool fading = m.IsHalfTimeHighlights() && m.m_Frame.m_nHighlightFade > 0;
        if (f % 25 == 0 && !fading && host::ReadFrame(frame) && kvtest::DrawnEmpty(frame)) {
            if (emptyFrames.empty()) Save("watch_empty_" + std::to_string(f) + ".png");
            emptyFrames += " " + std::to_string(f);
        }
        if (m.m_nRunState == CGameState::RS_LOADING) {
            see("loading");
        } else if (m.m_nRunState == CGameState::RS_RUNNING) {
            if (ss.nMatchState == MATCH_STATE_ENTRANCE) see("entrance");
            if (ss.nMatchState == MATCH_STATE_PLAY) {
                size_t before = steps.size();
                see(ss.nPeriod == 1 ? "first_half" : "second_half");
                // Play starts from the centre spot: the ball's radar dot is near the box's centre.
                if (steps.size() > before) {
                    EXPECT_NEAR(m.m_nBallDot[0], 240, 8);
                }
            }
            if (ss.nMatchState == MATCH_STATE_HIGHLIGHTS || m.IsHalfTimeHighlights()) see("highlights");
        } else if (menus->m_nCurMenu == CMenuFactory::MENU_STATISTICS && !run.tap.Busy()) {
            see("statistics_" + std::to_string(ss.nPeriod));
            run.tap.Tap(CStatisticsMenu::GetNextButton(), f);
        } else if (menus->m_nCurMenu == CMenuFactory::MENU_REMATCH && !run.tap.Busy()) {
            see("rematch");
            run.tap.Tap(CRematchMenu::GetButton(CRematchMenu::ITEM_MENUS), f);
        } else if (menus->m_nCurMenu == CMenuFactory::MENU_CONFIRM && !run.tap.Busy()) {
            // Leaving after the rematch offer asks first: yes.
            run.tap.Tap({302, 160, 68, 44, 0, nullptr}, f);
        }
    };
    run.other = [&](int) {
        if (!steps.empty() && OnTitle()) see("title");
    };
    ASSERT_EQ(kvtest::RunGame(run.o), 0);
    std::vector<std::string> expected = {"loading",     "entrance",     "first_half", "statistics_1",
                                         "second_half", "statistics_2", "rematch",    "title"};
    // Highlights come only when the period stored one.
    std::vector<std::string> seen;
    for (const std::string& s : steps)
        if (s != "highlights") seen.push_back(s);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(emptyFrames, "") << "frames drawn empty";
}

// However the half-time highlights end (the skip-all button, "next" to the last one, or running out),
// the second half is drawn: the pitch, the score bar's panel and its clock, no black cover.
enum HighlightsEnd { SKIP_ALL, NEXT_TO_THE_END, RUN_OUT };
class SecondHalf : public ::testing::TestWithParam<HighlightsEnd> {};

TEST_P(SecondHalf, IsDrawnHoweverTheHighlightsEnd) {
    const HighlightsEnd way = GetParam();
    bool highlights = false, checked = false;
    int secondHalfFrames = 0, touchedAt = -100, taps = 0, endedAt = -1;
    std::vector<uint8_t> frame;
    // The first half of this seed stores highlights.
    std::srand(1);
    WatchRun run(6000);
    run.o.onEnd = nullptr;
    run.step = [&](int f, CGSMatchPlaying& m) {
        CGame* g = g_pGameApp;
        const _TeamShareStatus& ss = g->GetAIManager()->GetTeamManager()->m_ShareStatus;
        g->GetAIManager()->SetCvCUpdateRatio(8);
        if (m.IsHalfTimeHighlights()) {
            highlights = true;
            // A tap on skip-all once, or on "next" again and again; pressed, then released.
            if (way != RUN_OUT && f >= touchedAt + 6) {
                Touch(host::TOUCH_PRESSED, way == SKIP_ALL ? 440 : 370, 280);
                touchedAt = f;
            } else if (f == touchedAt + 2) {
                Touch(host::TOUCH_RELEASED, way == SKIP_ALL ? 440 : 370, 280);
                ++taps;
            }
        } else if (highlights && endedAt < 0) {
            endedAt = f;
        } else if (m.m_nRunState == CGameState::RS_PAUSED &&
                   g->GetMenuFactory()->m_nCurMenu == CMenuFactory::MENU_STATISTICS && !run.tap.Busy()) {
            run.tap.Tap(CStatisticsMenu::GetNextButton(), f);
        } else if (m.m_nRunState == CGameState::RS_RUNNING && ss.nPeriod == 2 && ss.nMatchState == MATCH_STATE_PLAY &&
                   !m.IsReplaying() && ++secondHalfFrames == 40 && !checked) {
            // The frame drawn last, as the screen shows it now.
            ASSERT_TRUE(host::ReadFrame(frame));
            checked = true;
            Save("second_half_" + std::to_string(static_cast<int>(way)) + ".png");
            host::RequestQuit();
        }
    };
    ASSERT_EQ(kvtest::RunGame(run.o), 0);
    ASSERT_TRUE(highlights) << "the first half had no highlights to end";
    ASSERT_TRUE(checked) << "the second half was not reached";
    // Each way ended them: skip-all or "next" on the last highlight at the tap, or no tap at all.
    if (way == RUN_OUT) {
        EXPECT_EQ(taps, 0);
    } else {
        EXPECT_GE(taps, 1);
        EXPECT_LE(endedAt - touchedAt, 4) << "ended by the tap";
    }
    const kvtest::Rgb clock = kvtest::PixelAt(frame, 290, 30);
    EXPECT_GT(clock.r + clock.g + clock.b, 500) << "the score bar's clock";
    const kvtest::Rgb bar = kvtest::PixelAt(frame, 120, 22);
    EXPECT_GT(bar.b, 50) << "the score bar's panel";
    int green = 0;
    for (int x = 100; x < 800; x += 100) {
        const kvtest::Rgb p = kvtest::PixelAt(frame, x, 300);
        green += p.g > p.r && p.g > p.b && p.g > 60;
    }
    EXPECT_GE(green, 4) << "the pitch";
}

INSTANTIATE_TEST_SUITE_P(Ways, SecondHalf, ::testing::Values(SKIP_ALL, NEXT_TO_THE_END, RUN_OUT));

// Over the half-time highlights "next", "skip" and the store button are drawn, and a tap on the store
// button opens the replay list to store the highlight, as over any other replay.
TEST(MatchPlaying, TheHighlightsShowTheirButtonsAndOneIsStoredFromThem) {
    bool highlights = false, stored = false;
    int pressedAt = -1;
    std::srand(1);
    WatchRun run(6000);
    run.o.onEnd = nullptr;
    run.step = [&](int f, CGSMatchPlaying& m) {
        CGame* g = g_pGameApp;
        g->GetAIManager()->SetCvCUpdateRatio(8);
        if (m.IsHalfTimeHighlights() && pressedAt < 0) {
            highlights = true;
            EXPECT_TRUE(m.ShowsHighlightButtons());
            EXPECT_TRUE(m.ShowsStoreButton());
            Touch(host::TOUCH_PRESSED, 25, 15);
            pressedAt = f;
        } else if (pressedAt >= 0 && f == pressedAt + 2) {
            Touch(host::TOUCH_RELEASED, 25, 15);
        } else if (pressedAt >= 0 && f == pressedAt + 6) {
            stored = m.m_nRunState == CGameState::RS_PAUSED &&
                     g->GetMenuFactory()->m_nCurMenu == CMenuFactory::MENU_SELECT_REPLAY;
            host::RequestQuit();
        }
    };
    ASSERT_EQ(kvtest::RunGame(run.o), 0);
    ASSERT_TRUE(highlights) << "the first half had no highlights";
    EXPECT_TRUE(stored) << "the store button did nothing";
}

TEST(MatchPlaying, AStoredReplayIsListedAndWatchedAgain) {
    // A replay stored during a watched match goes into the first free slot of the replay file; the list
    // shows it, and choosing it loads a match that plays the stored frames under the replay controls.
    int storedAt = -1, watchedAt = -1, stored = -2, listed = 0, replayFrames = 0;
    bool replayRan = false, endedPaused = false;
    WatchRun run(1400);
    run.step = [&](int f, CGSMatchPlaying& m) {
        CGame* g = g_pGameApp;
        auto* select = static_cast<CSelectReplayMenu*>(g->GetMenuFactory()->m_pMenus[CMenuFactory::MENU_SELECT_REPLAY]);
        CAnimationManager* anim = g->GetAIManager()->m_pAnimationManager;
        g->GetAIManager()->SetCvCUpdateRatio(8);
        if (storedAt < 0 && m.m_nRunState == CGameState::RS_RUNNING && anim->ReplayFrameCount() >= 100) {
            replayFrames = anim->ReplayFrameCount();
            select->m_nTopSlot = 0;
            select->m_nSavedRow = 0;
            stored = select->SaveReplay() ? 0 : -1;
            select->LoadAllReplayList();
            listed = select->m_bRowValid[0] + select->m_bRowValid[1];
            storedAt = f;
            g->GetMenuFactory()->ChangeMenu(CMenuFactory::MENU_SELECT_REPLAY, 0, 0);
            g->SetGameState(CGameState::GS_MENU);
        } else if (watchedAt >= 0 && m.m_nRunState == CGameState::RS_RUNNING && m.IsReplaying()) {
            EXPECT_EQ(anim->ReplayFrameCount(), replayFrames) << "the stored frames";
            // It plays, and stops on its last frame.
            if (!replayRan) {
                EXPECT_EQ(m.m_nReplayMode, MP::REPLAY_PLAYING);
            }
            replayRan = true;
            if (m.m_nReplayMode == MP::REPLAY_PAUSED) endedPaused = anim->IsReplayCursorReachEnd();
        }
    };
    run.other = [&](int) {
        CGame* g = g_pGameApp;
        if (storedAt >= 0 && watchedAt < 0 && g && g->GetCurrenGameState() == CGameState::GS_MENU &&
            g->GetMenuFactory()->m_nCurMenu == CMenuFactory::MENU_SELECT_REPLAY) {
            auto* select = static_cast<CSelectReplayMenu*>(g->GetMenuFactory()->GetCurrentMenu());
            EXPECT_TRUE(select->m_bRowValid[0]);
            select->m_nCurItem = 0;
            select->GoNext();
            EXPECT_EQ(g->m_bWatchingSavedReplay, 1);
            watchedAt = 1;
        }
    };
    ASSERT_EQ(kvtest::RunGame(run.o), 0);
    EXPECT_EQ(stored, 0) << "the first free slot of a new file";
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(replayRan);
    EXPECT_TRUE(endedPaused);
}

TEST(MatchPlaying, TheThrowInTipIsDismissedByATouchOnIt) {
    enum Touch { NONE, HELD_ON_TIP, RELEASED_ON_TIP, HELD_ELSEWHERE };
    struct Case {
        int matchState, cameraMode;
        Touch touch;
        int tipsBefore, tipsAfter;
    } cases[] = {
        {MATCH_STATE_THROWIN, CAMERA_THROWIN, NONE, 0, 1},              // shown
        {MATCH_STATE_THROWIN, CAMERA_THROWIN, HELD_ELSEWHERE, 1, 1},    // a touch away from it
        {MATCH_STATE_THROWIN, CAMERA_THROWIN, HELD_ON_TIP, 1, -1},      // dismissed
        {MATCH_STATE_THROWIN, CAMERA_THROWIN, RELEASED_ON_TIP, 1, -1},  // dismissed as the finger lifts
        {MATCH_STATE_THROWIN, CAMERA_THROWIN, NONE, -1, -1},            // stays dismissed
        {MATCH_STATE_THROWIN, CAMERA_PLAY, NONE, 0, 0},                 // not before the throw-in camera
        {MATCH_STATE_CORNER, CAMERA_PLAY, NONE, -1, -1},
        {MATCH_STATE_PLAY, CAMERA_PLAY, NONE, -1, 0},  // play resumes: shown again at the next throw-in
    };
    bool checked = false;
    WatchRun run(700);
    run.step = [&](int, CGSMatchPlaying& m) {
        if (checked || m.m_nRunState != CGameState::RS_RUNNING) return;
        kvtest::KeptMatchView view(*g_pGameApp);
        _TeamShareStatus& ss = view.ss;
        CKVCamera* camera = view.camera;
        CTouchpad* tp = view.tp;
        for (const Case& c : cases) {
            ss.nMatchState = static_cast<uint8_t>(c.matchState);
            camera->m_nMode = static_cast<uint8_t>(c.cameraMode);
            const bool onTip = c.touch == HELD_ON_TIP || c.touch == RELEASED_ON_TIP;
            tp->m_nX = 240;  // the tip's box is (190, 23, 100, 60)
            tp->m_nY = onTip ? 50 : 200;
            tp->m_bDown = c.touch == HELD_ON_TIP || c.touch == HELD_ELSEWHERE;
            tp->m_bPrevDown = c.touch != NONE;
            m.m_nTips = c.tipsBefore;
            m.UpdateTips();
            EXPECT_EQ(m.m_nTips, c.tipsAfter) << "state " << c.matchState << " touch " << c.touch;
        }
        m.m_nTips = 0;
        checked = true;
    };
    ASSERT_EQ(kvtest::RunGame(run.o), 0);
    EXPECT_TRUE(checked);
}
