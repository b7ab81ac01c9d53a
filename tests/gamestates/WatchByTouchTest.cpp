// Watch as a user plays it: every step is a touch at a pixel of the 800 x 480 view, made when the
// screen it needs is up. The speed buttons, the pause, the replay controls and their drag, storing the
// replay, the half-time highlights, the statistics, the rematch menu and the stored replay watched
// again from the game modes; and the sound recorded while the match plays is not silence.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "QuickMatch.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ReplaySave.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/replay/SelectReplayMenu.h"
#include "host/Host.h"

namespace {

using MP = CGSMatchPlaying;

// Where the buttons are, in view pixels (the screen's 480 x 320 points times 5/3 and 3/2).
struct Point {
    int x, y;
};
const Point kMiddle = {400, 240};
const Point kGameModes = {640, 205}, kSavedReplays = {561, 361};  // the title's game modes; the modes' replays
const Point kSlower = {658, 27}, kFaster = {767, 27};             // speed buttons
const Point kPause = {33, 30};                                    // pause button
const Point kResume = {242, 180}, kPauseReplay = {533, 245};      // pause menu
const Point kPlay = {58, 447}, kStep = {132, 447}, kRewind = {205, 447}, kExit = {745, 447};  // replay bar
const Point kStore = {42, 25};  // the replay's store button
// The replay selection: save (in a match), back, play (in the menus); the stars' OK; the saved box's OK.
const Point kSave = {420, 426}, kBack = {70, 423}, kPlayStored = {553, 426}, kStarsOk = {728, 423},
            kSavedOk = {556, 273};
const Point kNextHighlight = {617, 420}, kSkipHighlights = {733, 420};
const Point kStatisticsNext = {400, 429}, kRematchMenus = {400, 271}, kLeaveYes = {560, 273};
// In screen points this is row 256, as 256 * 3 / 2 = 384. Drag keeps all its touches on this row,
// so only x changes along the bar.
const int kBarY = 384;  // the replay bar's knob row

// The touches of a gesture stand in rising order of after: the frame loop takes the last one's
// after as the end of the gesture and counts the settle time from there.
struct Touch {
    int after;  // frames after the step starts
    host::TouchPhase phase;
    Point at;
};
using Gesture = std::vector<Touch>;

// With the default held of 2 the press goes in at frame 0 of the step and the release at frame 2,
// so the game runs frames with the finger down.
Gesture Tap(Point p, int held = 2) { return {{0, host::TOUCH_PRESSED, p}, {held, host::TOUCH_RELEASED, p}}; }

// Along the replay bar from one x to another, a few pixels a frame.
Gesture Drag(int fromX, int toX) {
    Gesture g = {{0, host::TOUCH_PRESSED, {fromX, kBarY}}};
    int t = 1;
    // Multiplying before dividing makes the sixth move land exactly on toX. From 0 to 600 the
    // moves are at x 100, 200 and so on to 600 in frames 1 to 6, and the release follows in frame
    // 7 at the same x.
    for (int i = 1; i <= 6; ++i) g.push_back({t++, host::TOUCH_MOVED, {fromX + (toX - fromX) * i / 6, kBarY}});
    g.push_back({t, host::TOUCH_RELEASED, {toX, kBarY}});
    return g;
}

// The replay knob's view x for a cursor.
int KnobX(int cursor, int frames) { return (MP::REPLAY_BAR_X + MP::ReplayMarkerX(cursor, frames) + 4) * 800 / 480; }

CGame* Game() { return g_pGameApp; }
// Null unless the current state is the match. The state check must come before the cast, since the
// current state is an object of another class at other times.
MP* Match() {
    CGame* g = Game();
    return g && g->GetCurrenGameState() == CGameState::GS_MATCH ? static_cast<MP*>(g->GetCurrenState()) : nullptr;
}
// No null check here or in Anim, Status and Menu: they may be called only while the game exists,
// and so come after Running, Paused or InMenus has looked, or inside a step, which does not start
// without a game.
CAIManager* AI() { return Game()->GetAIManager(); }
CAnimationManager* Anim() { return AI()->m_pAnimationManager; }
_TeamShareStatus& Status() { return AI()->GetTeamManager()->m_ShareStatus; }
int Menu() { return Game()->GetMenuFactory()->m_nCurMenu; }
bool Running() { return Match() && Match()->m_nRunState == CGameState::RS_RUNNING; }
bool Paused() { return Match() && Match()->m_nRunState == CGameState::RS_PAUSED; }
// The state is checked as well as the menu number, because the same menu factory also shows menus
// over a paused match. The statistics, for example, can be up in both places.
bool InMenus(int menu) { return Game() && Game()->GetCurrenGameState() == CGameState::GS_MENU && Menu() == menu; }

// One entry of the script. The frame loop polls ready once a frame, calls touch once in the frame
// where ready first holds, plays the gesture, waits settle frames and then calls check once.
struct Step {
    std::string name;
    std::function<bool()> ready;     // the screen the step needs is up
    std::function<Gesture()> touch;  // what the finger does then (null: nothing)
    int settle;                      // frames after the last touch before the check
    std::function<void()> check;
};

// The samples of a mono 16-bit WAV file.
std::vector<int16_t> ReadWav(const std::string& file, int& rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    rate = 0;
    // Reads four bytes, lowest first. It does not check the range, so the caller must know that i
    // + 3 lies inside the data.
    auto u32 = [&](size_t i) {
        return uint32_t(uint8_t(d[i])) | uint32_t(uint8_t(d[i + 1])) << 8 | uint32_t(uint8_t(d[i + 2])) << 16 |
               uint32_t(uint8_t(d[i + 3])) << 24;
    };
    // The chunks start after the 12 bytes of RIFF, size and WAVE. The loop needs the 8 bytes of a
    // chunk's id and size to be present; a file that is absent or too short gives no samples and a
    // rate of 0, which the test's check of the rate catches.
    for (size_t i = 12; i + 8 <= d.size();) {
        const uint32_t n = u32(i + 4);
        // The sample rate is 4 bytes into the chunk's body, thus at i + 8 + 4, and its last byte
        // is at i + 15.
        if (std::memcmp(&d[i], "fmt ", 4) == 0 && i + 16 <= d.size()) rate = int(u32(i + 12));
        if (std::memcmp(&d[i], "data", 4) == 0) {
            // The size in the header is cut to the bytes that are really there, so a data chunk
            // that claims more than the file holds is read up to the file's end.
            const size_t end = std::min(d.size(), size_t(i + 8 + n));
            for (size_t k = i + 8; k + 1 < end; k += 2)
                samples.push_back(int16_t(uint16_t(uint8_t(d[k])) | uint16_t(uint8_t(d[k + 1])) << 8));
            // Reading ends with the first data chunk, so the rate must have come from a format
            // chunk before it.
            break;
        }
        // RIFF chunks are padded to an even length that their size does not count: a body of 5
        // bytes moves i on by 8 + 5 + 1 = 14.
        i += 8 + n + (n & 1);
    }
    return samples;
}

}  // namespace

// The whole run is a table of steps worked off by the frame callback. The checks run inside the
// game's frames and hand values to later steps through the locals below, which the lambdas hold by
// reference, so these must outlive the run.
TEST(WatchByTouch, AWholeMatchWithItsControlsAndTheStoredReplayWatchedAgain) {
    // Updates of the last frame, while the match state did not change.
    int updatesPerFrame = -1, lastState = -1, lastUpdates = 0;
    int cursor = 0, frames = 0, clock = 0, highlightIndex = -1;
    bool highlights = false;
    // Milliseconds of host::NowMs at the kick-off and at the first pause. After the run they are
    // turned into sample positions in the recording.
    long long soundFrom = 0, soundTo = 0;
    std::vector<std::string> done;

    // True only in open play: the entrance, replays and moments without a pause are excluded, as
    // the touches on the pause button need a match that can be paused.
    auto playing = [] {
        return Running() && !AI()->IsReplaying() && Match()->IsPausable() && Status().nMatchState == MATCH_STATE_PLAY;
    };
    // Each tap moves the speed by one step of 1, 2, 4, 8, so the ratio expected depends on the
    // taps before it; the steps built here cannot be reordered freely. The ratio is copied into
    // the check because the parameter is gone when the check runs.
    auto speedStep = [&](const char* name, Point button, int ratio) {
        return Step{name, [] { return Running() && !AI()->IsReplaying(); }, [=] { return Tap(button); }, 6,
                    [&, ratio] {
                        EXPECT_EQ(AI()->GetCvCUpdateRatio(), ratio);
                        // The ratio above is the setting; this is the count of updates the match
                        // really made between the last two frames.
                        EXPECT_EQ(updatesPerFrame, ratio) << "updates in the last frame";
                    }};
    };
    auto entrance = [] { return Running() && Status().nMatchState == MATCH_STATE_ENTRANCE; };
    // Also ready once play has begun, and then it touches nothing. The table can so hold more of
    // these than the entrance has parts, and the spare ones pass without a tap in the middle of
    // play.
    const Step skipEntrance = {"skip_entrance",
                               [=] { return (entrance() && Status().nMatchStateUpdates > 20) || playing(); },
                               [=] { return entrance() ? Tap(kMiddle) : Gesture{}; }, 20, [] {}};
    // A tap on the replay bar followed by a check of the mode. It looks for no screen, so the step
    // before must leave the replay up.
    auto replayTap = [&](const char* name, Point p, int mode, int held = 2) {
        return Step{name, [] { return true; }, [=] { return Tap(p, held); }, 4,
                    [&, mode] {
                        EXPECT_TRUE(AI()->IsReplaying());
                        EXPECT_EQ(Match()->m_nReplayMode, mode);
                        // Kept for the next step to compare with. That step starts one frame after
                        // this check and, with no touch and a settle of 5, checks at its frame 5,
                        // which is six frames from here: hence cursor + 6 while playing and the
                        // same cursor while paused.
                        cursor = Anim()->ReplayCursorSteps();
                    }};
    };

    std::vector<Step> steps = {
        // No menu road leads to a match only watched: it is set up at once, as a debug start would.
        {"title", [] { return InMenus(CMenuFactory::MENU_NEW_MAIN); },
         [] {
             // The match is started from the touch function because that is called exactly once,
             // when the title is up. The empty gesture then makes the 5 settle frames count from
             // the start itself.
             kvtest::QuickMatch watch;
             watch.userPlays = false;
             kvtest::StartQuickMatch(Game(), watch);
             return Gesture{};
         },
         5, [] { EXPECT_EQ(Game()->GetCurrenGameState(), CGameState::GS_MATCH); }},
        // A touch skips a part of the teams' entrance.
        skipEntrance,
        skipEntrance,
        skipEntrance,
        skipEntrance,
        skipEntrance,
        skipEntrance,
        {"kick_off_x1", [&] { return playing() && Status().nMatchStateUpdates > 5; }, nullptr, 2,
         [&] {
             EXPECT_EQ(updatesPerFrame, 1);
             // Taken at normal speed, just before the speed buttons are used, so the stretch of
             // sound examined covers the faster play too.
             soundFrom = host::NowMs();
         }},
        speedStep("x2", kFaster, 2),
        speedStep("x4", kFaster, 4),
        speedStep("x8", kFaster, 8),
        speedStep("slower_x4", kSlower, 4),
        speedStep("x8_again", kFaster, 8),
        {"play_a_while", [] { return true; }, nullptr, 45, [] { EXPECT_EQ(AI()->GetCvCUpdateRatio(), 8); }},
        {"pause", playing, [] { return Tap(kPause); }, 5,
         [&] {
             EXPECT_TRUE(Paused());
             EXPECT_EQ(Menu(), CMenuFactory::MENU_PAUSE);
             EXPECT_EQ(AI()->m_bPaused, 1);
             // Remembered so that the next step can show, 20 frames later, that the match clock
             // has not moved.
             clock = Status().nMatchClock;
             soundTo = host::NowMs();
         }},
        {"still_paused", [] { return true; }, nullptr, 20,
         [&] {
             EXPECT_TRUE(Paused());
             EXPECT_EQ(Status().nMatchClock, clock) << "the match stands still";
         }},
        {"resume", [] { return true; }, [] { return Tap(kResume); }, 10,
         [] {
             EXPECT_TRUE(Running());
             EXPECT_EQ(AI()->m_bPaused, 0);
         }},
        {"pause_again", playing, [] { return Tap(kPause); }, 5, [] { EXPECT_EQ(Menu(), CMenuFactory::MENU_PAUSE); }},
        {"replay", [] { return true; }, [] { return Tap(kPauseReplay); }, 5,
         [&] {
             // A failed ASSERT leaves only this check, not the run: the step still counts as done,
             // the next ones go on, and frames would stay 0 for them.
             ASSERT_TRUE(AI()->IsReplaying());
             EXPECT_EQ(Match()->m_nReplayMode, MP::REPLAY_USER);
             // Used later to place the knob for the drags, to know the last cursor, frames - 1,
             // and to compare with the length of the stored replay.
             frames = Anim()->ReplayFrameCount();
             EXPECT_GT(frames, 10);
             EXPECT_EQ(Anim()->ReplayCursorSteps(), 0) << "it waits on its first frame for play";
         }},
        replayTap("play", kPlay, MP::REPLAY_PLAYING),
        {"playing", [] { return true; }, nullptr, 5,
         [&] { EXPECT_EQ(Anim()->ReplayCursorSteps(), cursor + 6) << "a replay frame in each of the six frames"; }},
        replayTap("replay_paused", kPlay, MP::REPLAY_PAUSED),
        {"held_still", [] { return true; }, nullptr, 10,
         [&] { EXPECT_EQ(Anim()->ReplayCursorSteps(), cursor) << "a paused replay stays on its frame"; }},
        {"step", [] { return true; }, [] { return Tap(kStep, 1); }, 3,
         [&] {
             const int now = Anim()->ReplayCursorSteps();
             EXPECT_GT(now, cursor);
             // The step button is held for one frame and checked three frames after its release,
             // so a few frames of advance are allowed, while a replay that started to play would
             // also fail the mode check below.
             EXPECT_LE(now, cursor + 3);
             EXPECT_EQ(Match()->m_nReplayMode, MP::REPLAY_PAUSED);
         }},
        {"rewind", [] { return true; }, [] { return Tap(kRewind); }, 3,
         [] {
             EXPECT_EQ(Anim()->ReplayCursorSteps(), 0);
             EXPECT_EQ(Match()->m_nReplayMode, MP::REPLAY_PAUSED);
         }},
        {"drag_to_the_end", [] { return true; }, [&] { return Drag(KnobX(0, frames), 795); }, 3,
         [&] { EXPECT_EQ(Anim()->ReplayCursorSteps(), frames - 1); }},
        {"play_at_the_end_rewinds", [] { return true; }, [] { return Tap(kPlay); }, 3,
         [] {
             EXPECT_EQ(Match()->m_nReplayMode, MP::REPLAY_PLAYING);
             // More than 10 frames were asked for above, so the last cursor is at least 10. A
             // value below 10 therefore shows that play went back to the start instead of staying
             // at the end.
             EXPECT_LT(Anim()->ReplayCursorSteps(), 10);
         }},
        {"drag_to_the_start", [] { return true; }, [&] { return Drag(KnobX(Anim()->ReplayCursorSteps(), frames), 13); },
         0, [] { EXPECT_EQ(Anim()->ReplayCursorSteps(), 0); }},
        {"store", [] { return true; }, [] { return Tap(kStore); }, 5,
         [] {
             EXPECT_TRUE(Paused());
             EXPECT_EQ(Menu(), CMenuFactory::MENU_SELECT_REPLAY);
         }},
        {"save", [] { return true; }, [] { return Tap(kSave); }, 15,
         [] {
             EXPECT_EQ(Game()->GetReplaySave()->GetSaveMap(), 1u) << "the first slot of a new file";
             EXPECT_EQ(Menu(), CMenuFactory::MENU_SET_REPLAY_RANKING);
         }},
        {"stars", [] { return true; }, [] { return Tap(kStarsOk); }, 10,
         [] {
             // Must hold before the cast below, which is valid only if the current menu is the
             // replay selection.
             ASSERT_EQ(Menu(), CMenuFactory::MENU_SELECT_REPLAY);
             auto* m = static_cast<CSelectReplayMenu*>(Game()->GetMenuFactory()->GetCurrentMenu());
             EXPECT_EQ(m->m_nMessageText, CSelectReplayMenu::TEXT_SAVED);
             EXPECT_TRUE(m->m_bRowValid[0]);
             // The run touches the OK of the ranking menu but no star, so 3 is the level that menu
             // gives by itself.
             EXPECT_EQ(Game()->GetReplaySave()->GetReplayLevel(0), 3);
         }},
        {"saved_ok", [] { return true; }, [] { return Tap(kSavedOk); }, 10,
         [] {
             EXPECT_EQ(static_cast<CSelectReplayMenu*>(Game()->GetMenuFactory()->GetCurrentMenu())->m_nMessageTimer,
                       -1);
         }},
        {"back_to_the_replay", [] { return true; }, [] { return Tap(kBack); }, 10,
         [] {
             // Leaving the selection resumes the match state with the replay still on, not the
             // play of the match; the exit button in the next step ends the replay.
             EXPECT_TRUE(Running());
             EXPECT_TRUE(AI()->IsReplaying());
         }},
        {"exit_the_replay", [] { return true; }, [] { return Tap(kExit); }, 5,
         [] {
             EXPECT_FALSE(AI()->IsReplaying());
             EXPECT_EQ(Match()->m_nReplayMode, MP::REPLAY_NONE);
         }},
        // Half time: the highlights when the half stored any, then the statistics.
        {"half_time",
         [] {
             // A half may store no highlights, so the step accepts the statistics at once as well.
             // The check notes which of the two came up, and the highlight steps after it turn
             // into empty gestures when there were none.
             return (Running() && Match()->IsHalfTimeHighlights()) || InMenus(CMenuFactory::MENU_STATISTICS) ||
                    (Paused() && Menu() == CMenuFactory::MENU_STATISTICS);
         },
         nullptr, 20,
         [&] {
             highlights = Match() && Match()->IsHalfTimeHighlights();
             highlightIndex = Anim()->GetHighlightIndex();
         }},
        {"next_highlight", [] { return true; }, [&] { return highlights ? Tap(kNextHighlight) : Gesture{}; }, 3,
         [&] {
             if (!highlights) return;
             // After the last highlight the button ends the sequence, so either its end or a
             // changed index is right.
             EXPECT_TRUE(!Match()->IsHalfTimeHighlights() || Anim()->GetHighlightIndex() != highlightIndex);
         }},
        {"skip_highlights", [] { return true; },
         [&] { return highlights && Match()->IsHalfTimeHighlights() ? Tap(kSkipHighlights) : Gesture{}; }, 3,
         [] { EXPECT_FALSE(Match()->IsHalfTimeHighlights()); }},
        {"half_time_statistics",
         [] { return Paused() && Menu() == CMenuFactory::MENU_STATISTICS && Status().nPeriod == 1; },
         [] { return Tap(kStatisticsNext); }, 10,
         [] {
             EXPECT_EQ(Status().nPeriod, 2) << "the second half";
             EXPECT_TRUE(Running());
         }},
        // Full time: the figures, then the ratings, then the rematch.
        {"full_time_statistics",
         [] { return Paused() && Menu() == CMenuFactory::MENU_STATISTICS && Status().nPeriod == 2; },
         [] { return Tap(kStatisticsNext); }, 10,
         [] {
             // The same menu and the same button serve both pages: the first tap changes the page
             // from the figures to the ratings, and the next step's tap leaves for the rematch.
             EXPECT_EQ(Menu(), CMenuFactory::MENU_STATISTICS);
             EXPECT_EQ(static_cast<CStatisticsMenu*>(Game()->GetMenuFactory()->GetCurrentMenu())->m_nPage,
                       CStatisticsMenu::PAGE_RATINGS);
         }},
        {"full_time_ratings", [] { return true; }, [] { return Tap(kStatisticsNext); }, 10,
         [] { EXPECT_EQ(Menu(), CMenuFactory::MENU_REMATCH); }},
        {"rematch_menu", [] { return true; }, [] { return Tap(kRematchMenus); }, 10,
         [] { EXPECT_EQ(Menu(), CMenuFactory::MENU_CONFIRM) << "the question comes first"; }},
        {"rematch_leave", [] { return true; }, [] { return Tap(kLeaveYes); }, 10,
         [] { EXPECT_TRUE(InMenus(CMenuFactory::MENU_NEW_MAIN)); }},
        {"game_modes", [] { return true; }, [] { return Tap(kGameModes); }, 10,
         [] { EXPECT_TRUE(InMenus(CMenuFactory::MENU_GAME_MODE)); }},
        {"replays", [] { return true; }, [] { return Tap(kSavedReplays); }, 10,
         [] {
             ASSERT_TRUE(InMenus(CMenuFactory::MENU_SELECT_REPLAY));
             EXPECT_TRUE(static_cast<CSelectReplayMenu*>(Game()->GetMenuFactory()->GetCurrentMenu())->m_bRowValid[0]);
         }},
        {"watch_the_stored_replay", [] { return true; }, [] { return Tap(kPlayStored); }, 15,
         [] {
             EXPECT_EQ(Game()->GetCurrenGameState(), CGameState::GS_MATCH);
             EXPECT_EQ(Game()->m_bWatchingSavedReplay, 1);
         }},
        {"stored_replay_plays", [] { return Running() && AI()->IsReplaying(); }, nullptr, 30,
         [&] {
             EXPECT_EQ(Anim()->ReplayFrameCount(), frames) << "the stored frames";
             // No play button was touched: unlike the replay opened from the pause menu, which
             // waits on its first frame, a stored one runs by itself and passes 20 frames within
             // the 30 settle frames.
             EXPECT_GT(Anim()->ReplayCursorSteps(), 20);
         }},
        {"exit_the_stored_replay", [] { return true; }, [] { return Tap(kExit); }, 10,
         [] { EXPECT_TRUE(InMenus(CMenuFactory::MENU_SELECT_REPLAY)); }},
    };

    size_t next = 0;
    // The frame where the current step started, or -1 while it still waits for its screen.
    int started = -1;
    Gesture gesture;
    kvtest::RunOptions o;
    // An upper limit: the last step asks to quit earlier. A step whose screen never comes uses up
    // the frames, and the check after the run then names it.
    o.frames = 5000;
    o.audioOut = kvtest::FreshDir("audio") + "/match.wav";
    o.onFrame = [&](int frame) {
        CGame* g = Game();
        // Measured before the steps, in every frame, so that a check sees the count of this very
        // frame. At ratio 8 the counter goes, say, from 40 to 48 and gives 8. A change of state
        // gives -1, as counters of two states cannot be subtracted.
        if (Running()) {
            const int state = Status().nMatchState, updates = Status().nMatchStateUpdates;
            updatesPerFrame = state == lastState ? updates - lastUpdates : -1;
            lastState = state;
            lastUpdates = updates;
        } else {
            // Forgetting the state makes the first running frame after a pause give -1 instead of
            // a difference across the pause.
            lastState = -1;
        }
        if (next >= steps.size() || !g) return;
        Step& s = steps[next];
        if (started < 0) {
            if (!s.ready()) return;
            started = frame;
            // Built once, from the state at the start of the step: the drag back to the start
            // needs the knob's place at this moment.
            gesture = s.touch ? s.touch() : Gesture{};
        }
        // The step starts at 0 in the frame where its screen was found, so the press goes in at
        // once.
        const int t = frame - started;
        for (const Touch& touch : gesture)
            if (touch.after == t) host::InjectTouch(touch.phase, touch.at.x, touch.at.y, 0);
        // A default tap with a settle of 6 is checked at t = 2 + 6 = 8, a drag with a settle of 3
        // at 7 + 3 = 10.
        if (t < (gesture.empty() ? 0 : gesture.back().after) + s.settle) return;
        SCOPED_TRACE(s.name);
        s.check();
        std::vector<uint8_t> shot;
        if (host::ReadFrame(shot))
            host::WritePng(kvtest::OutDir() + "/touch_" + std::to_string(next) + "_" + s.name + ".png", shot, 800, 480);
        done.push_back(s.name);
        ++next;
        // The next step's ready is first asked in the next frame.
        started = -1;
        if (next == steps.size()) host::RequestQuit();
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // The message is built only on failure. The size of done is then below that of steps, so the
    // index is valid and names the step that was not finished.
    ASSERT_EQ(done.size(), steps.size()) << "stopped before " << steps[done.size()].name;

    // The sound of the match played at 8 updates a frame, from the kick-off to the pause, is heard.
    int rate = 0;
    const std::vector<int16_t> samples = ReadWav(o.audioOut, rate);
    ASSERT_GT(rate, 0);
    // Milliseconds to sample index: at a rate of 44100, for example, 4000 ms is sample 176400. The
    // end is cut to the samples recorded.
    const size_t from = size_t(soundFrom * rate / 1000), to = std::min(samples.size(), size_t(soundTo * rate / 1000));
    ASSERT_LT(from + rate / 2, to) << "half a second of play at least";
    int peak = 0;
    // Widened to int, so the lowest sample, -32768, has an absolute value that fits.
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 500) << "the match is not silent";
}
