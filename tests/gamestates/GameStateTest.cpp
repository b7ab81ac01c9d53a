// The loading cascade of the states: six steps in their order, as many a frame as report done.
#include <gtest/gtest.h>
#include <string>
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/gamestate/GSSplash.h"

namespace {

// A state whose steps each ask to be called again a given number of times, logging every call.
class StepState : public CGameState {
public:
    // The game pointer is null, which works because none of the overridden steps uses it. The
    // array reference makes the compiler insist on exactly six waits.
    explicit StepState(const int (&waits)[6]) : CGameState(nullptr) {
        for (int i = 0; i < 6; ++i) m_nWaits[i] = waits[i];
    }
    int InitiaState() override { return Step(0, 'S'); }
    int InitiaTexture() override { return Step(1, 'T'); }
    int InitiaMeshData() override { return Step(2, 'M'); }
    int InitiaOthers() override { return Step(3, 'O'); }
    int InitiaMatrix() override { return Step(4, 'X'); }
    int InitiaSound() override { return Step(5, 'N'); }
    void Render() override {}
    void Update() override { m_sLog += 'U'; }

    // The test clears it before each call of Initialize, so it holds the steps of one call.
    std::string m_sLog;
    // How many more times each step will answer "not done"; Step counts it down.
    int m_nWaits[6];

private:
    // Returns 0 while waits remain and 1 after that. A wait of 2 gives 0, 0, 1 over three calls; a
    // wait of 0 gives 1 at once.
    int Step(int i, char c) {
        m_sLog += c;
        return m_nWaits[i]-- > 0 ? 0 : 1;
    }
};

}  // namespace

// A step that reports 0 ends the call, and the next call starts with that same step. With waits
// {1, 0, 0, 1, 0, 0} the first call logs S, the second repeats S and gets as far as O, and the
// third repeats O and finishes with X and N.
TEST(GameState, LoadingCascade) {
    struct Case {
        int waits[6];
        // Entries a case leaves out are null. They are not read as long as loading ends on the
        // expected call, because the loop below stops there.
        const char* frames[4];  // the log of each call of Initialize, "" once loaded
        int loadedOnCall;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, {"STMOXN"}, 1},
        {{0, 1, 0, 0, 0, 0}, {"ST", "TMOXN"}, 2},
        {{0, 0, 0, 0, 0, 2}, {"STMOXN", "N", "N"}, 3},
        {{1, 0, 0, 1, 0, 0}, {"S", "STMO", "OXN"}, 3},
    };
    for (const Case& c : cases) {
        StepState s(c.waits);
        EXPECT_EQ(s.m_nRunState, CGameState::RS_LOADING);
        int loadedOn = 0;
        for (int call = 1; call <= 4 && !loadedOn; ++call) {
            s.m_sLog.clear();
            if (s.Initialize()) loadedOn = call;
            EXPECT_EQ(s.m_sLog, c.frames[call - 1]) << "call " << call;
        }
        EXPECT_EQ(loadedOn, c.loadedOnCall);
        EXPECT_EQ(s.m_nRunState, CGameState::RS_RUNNING);
        // One past the last step's index, 5. No expected log has a U, so Initialize must not call
        // Update itself.
        EXPECT_EQ(s.m_nLoadStep, 6);
    }
}

TEST(GameState, ANewStateRunsInItsFirstFrame) {
    // The splash loads in one frame: it is requested, created, loaded and updated in that frame.
    kvtest::RunOptions o;
    o.frames = 4;
    o.locale = "en";
    int seen = 0;
    o.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        // The request is made in the callback of frame 2 and its result is looked at in the
        // callback of frame 3, so only one frame's work lies between them.
        if (frame == 2) {
            g->SetGameState(CGameState::GS_SPLASH);
            EXPECT_EQ(g->m_bPaintEnabled, 0);
        } else if (frame == 3) {
            ASSERT_EQ(g->GetCurrenGameState(), CGameState::GS_SPLASH);
            CGameState* s = g->GetCurrenState();
            EXPECT_EQ(s->m_nRunState, CGameState::RS_RUNNING);
            // The flag serves as the sign that Update has run, which the run state alone would not
            // show.
            EXPECT_EQ(static_cast<CGSSplash*>(s)->m_bNewsRequested, 1) << "updated in the frame it loaded";
            seen = 1;
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // Set after the ASSERT on the state, so it also proves that frame 3 was reached with the
    // splash as current state.
    EXPECT_EQ(seen, 1);
}

// The video state is listed twice to bracket its length: it is still current in the run of 6
// frames and has given way to the splash in the run of 15.
TEST(GameState, TheStatesNoFlowRequestsStillRun) {
    struct Case {
        CGameState::GameState requested;
        int frames;
        CGameState::GameState after;
    } cases[] = {
        {CGameState::GS_VIDEO, 15, CGameState::GS_SPLASH},  // the still logo leads to the splash
        {CGameState::GS_VIDEO, 6, CGameState::GS_VIDEO},
        {CGameState::GS_SOUND, 10, CGameState::GS_SOUND},
        {CGameState::GS_STADIUM, 10, CGameState::GS_STADIUM},
        {CGameState::GS_TROPHY, 10, CGameState::GS_TROPHY},
        {static_cast<CGameState::GameState>(5), 10, static_cast<CGameState::GameState>(5)},  // no state object
    };
    for (const Case& c : cases) {
        kvtest::RunOptions o;
        // The request comes in frame 3, so c.frames frames follow it; the first case runs 18 in
        // all.
        o.frames = 3 + c.frames;
        o.locale = "en";
        o.onFrame = [&](int frame) {
            if (frame == 3) g_pGameApp->SetGameState(c.requested);
        };
        o.onEnd = [&] {
            EXPECT_EQ(g_pGameApp->GetCurrenGameState(), c.after) << "requested " << int(c.requested);
            // A number without a state object is still kept as the current state, but its pointer
            // is null, so code that uses GetCurrenState must allow for that.
            if (c.after == 5) {
                EXPECT_EQ(g_pGameApp->GetCurrenState(), nullptr);
            }
        };
        ASSERT_EQ(kvtest::RunGame(o), 0);
    }
}
