// The steps of a match frame that do not draw: the match's start as its loading makes it, the break
// at a period's end, the half-time highlights, the replay's advance, the match update and the
// computer-match speed. The match-playing state runs them for the game; kvmatch, the benchmarks and
// the tests run them for a match no screen shows (RunFrame), so that all of them play one match. What
// only the state decides (menus, touches, the pause, the lessons) comes through IMatchFrameHooks.
// Lives as long as one match state, or one match of the runner.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class CAIManager;
class CGame;
class CMatchFrame;

// {wind min, wind max, temperature min, temperature max} by weather: none, rain, snow.
extern const signed char kWindTemp[3][4];

class IMatchFrameHooks {
public:
    enum HighlightButton { HIGHLIGHT_NONE, HIGHLIGHT_NEXT, HIGHLIGHT_SKIP };
    virtual ~IMatchFrameHooks() {}
    // The period has ended and the camera has turned to it. The match-playing state shows the
    // statistics menu, whose Next ends the break (CMatchFrame::EndBreak); RunFrame ends it on the next
    // frame.
    virtual void OnPeriodBreak(CMatchFrame&) {}
    // A frame of a replay: true when the state's own controls (the user's replay, the store button)
    // took it.
    virtual bool TakeReplayFrame() { return false; }
    // While the half-time highlights play: the button released this frame.
    virtual int GetHighlightButton() { return HIGHLIGHT_NONE; }
    // Around each match update (the state: the touch pad and the throw-in tip before; the runner: what
    // it counts after).
    virtual void BeforeMatchUpdate() {}
    virtual void AfterMatchUpdate() {}
    // RunFrame only: the frame begins (the runner: the clock moves on a frame, the user's keys arrive)
    // and, after its updates, is drawn. The default drawing is the camera step alone, which the scene's
    // drawing makes first.
    virtual void BeginFrame() {}
    virtual void DrawFrame(CMatchFrame& frame);
};

class CMatchFrame {
public:
    enum {
        PERIOD_END_STEP = 2,  // the update of match state 13 at which the period's break comes
        HIGHLIGHT_FADE_FRAMES = 8,
        // The frames from the match's start to its first update: the loading screen lasts them
        // whatever the loading steps take.
        LOADING_FRAMES = 211,
    };

    // ai may be null (a match state without the match machinery): then every step does nothing.
    CMatchFrame(CGame& game, CAIManager* ai, IMatchFrameHooks& hooks);
    CMatchFrame(const CMatchFrame&) = delete;
    CMatchFrame& operator=(const CMatchFrame&) = delete;

    // The match's start, once its settings are chosen, as the match's loading makes it: NewMatch, both
    // chosen elevens on the pitch for the walk-on, the day's wind and temperature, and a penalty game
    // straight to its shoot-out.
    void StartMatch(int lesson, int guest);
    // At the start of a running update: true when the period's break begins with it (the camera turns
    // to the period's end, the hooks are told); nothing else runs in that update.
    bool TakePeriodBreak();
    // The rest of the running update: the half-time highlights start and move on, a replay frame goes
    // to the hooks, else the match runs one update.
    void Update();
    // Ends the break behind a period: false at full time (the match is over and stays as it is), else
    // the next period starts at the speed the match had.
    bool EndBreak();
    // What drawing the scene does to the match each frame: a replay the team manager started moves on
    // one frame, and ends on a tap or at its end.
    void AfterDraw();
    // One frame of a match that no state shows, as the game runs one: the break ended, the frame's
    // updates at the computer-match speed, the drawing hook, the replay's advance, the frame counted for
    // the frame rate and the frame time derived from it. False once the match is over.
    bool RunFrame();
    // A frame of the loading screen of a match no state shows: nothing of the match runs, but the frame
    // is counted for the frame rate.
    void RunLoadingFrame();

    // The updates a frame runs at the computer-match speed: 1, 2, 4 or 8 while nobody plays and no
    // replay is shown; 0 when the frame is not sped up.
    static int SpedUpUpdates(CAIManager* ai);

    bool InBreak() const { return m_bInBreak; }
    // The match updates this frame object has run.
    int Updates() const { return m_nUpdates; }
    // The match as it stands, in one line: the update, clock, state, placement, period, score and a
    // hash of the ball and of everybody on the pitch. Two runs of one match agree line for line; the
    // first line that differs shows where they part.
    std::string Digest() const;
    // Called after every match update of every frame object while set (tests and the runner's
    // --digest); off unless set.
    static void SetTraceHook(std::function<void(const CMatchFrame&)> hook);
    void StartHalfTimeHighlights();
    void EndHalfTimeHighlights();

    CGame& m_Game;
    CAIManager* m_pAi;
    // The half-time highlights: playing, ended by the user or their end, the fade after each (8 to 0,
    // -1 off).
    uint8_t m_bHalfTimeHighlights = 0;
    uint8_t m_bEndedAfterHighlights = 0;
    int m_nHighlightFade = -1;
    // The match's wind and temperature, for the display.
    int m_nWind = 0, m_nTemperature = 0;

private:
    void UpdateHighlights(int button);

    IMatchFrameHooks& m_Hooks;
    int m_nUpdates = 0;
    bool m_bInBreak = false;
    int m_nBreakSpeed = 1;  // the computer-match speed when the break came
};
