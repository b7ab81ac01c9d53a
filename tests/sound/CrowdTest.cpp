// The crowd atmosphere's rules that need no match: the chants a home team and the ball's place choose,
// which chant plays when, what stops the chants, the busy and quiet requests and the noise machine
// stepping through its transitions (muted, so the durations are the simulated ones).
#include "SoundFixture.h"
#include "bada/Kavrin.h"

namespace {

using soundtest::MatchSound;

class Crowd : public soundtest::ContentFolder {
protected:
    void SetUp() override {
        ContentFolder::SetUp();
        isSilentMode = false;
        sm.SetVolume(66);
    }
    // A running match whose crowd has started; the chants may play from the next frame on.
    void StartMatch() {
        sm.running = true;
        sm.matchState = 1;
        sm.StartBankBGM(true);
    }
    // Lets the next frame start a chant: the timer past 400 frames.
    void NextChant() {
        sm.SetBeginBGSFX();
        sm.Update(0);
    }
    MatchSound sm;
};

TEST_F(Crowd, TheHomeTeamAndTheBallChooseTheChants) {
    struct Case {
        int homeTeam, ballX, lesson;
        std::vector<std::pair<int, int>> draws;
        int teamChant, chant, chantLoop;
    };
    // clang-format off
    const Case cases[] = {
        {  3,     0, 0, {},        144, 138, 2},
        { 11,     0, 0, {},        145, 138, 2},
        {  1,     0, 0, {},        146, 138, 2},
        {  2,     0, 0, {},        149, 138, 2},
        {  7,     0, 0, {},        149, 138, 2},
        { 16,     0, 0, {},        147, 138, 2},
        { 10,     0, 0, {},        136, 138, 2},
        { 47,     0, 0, {},        133, 138, 2},
        { 46,     0, 0, {},        153, 138, 2},
        {  0,     0, 0, {},        137, 138, 2},  // no home team known
        {250,     0, 0, {},        137, 138, 2},
        {  3,  2816, 0, {},        144, 138, 2},  // the middle third, both ends included
        {  3, -2816, 0, {},        144, 138, 2},
        {  3,  2817, 0, {{39, 0}},  144, 139, 2},
        {  3, -3000, 0, {{39, 9}},  144, 139, 2},
        {  3,  9000, 0, {{39, 15}}, 144, 140, 2},
        {  3,  9000, 0, {{39, 25}}, 144, 142, 2},
        {  3,  9000, 0, {{39, 39}}, 144, 148, 1},  // horns
        {  3,     0, 1, {},        144, 138, 2},
        {  3,     0, 5, {},         -1,  -1, 0},  // lessons 5, 7 and 8 decide nothing
        {  3,  9000, 7, {},         -1,  -1, 0},
        {  3,     0, 8, {},         -1,  -1, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.homeTeam << " ball " << c.ballX << " lesson " << c.lesson);
        MatchSound s;
        s.homeTeam = c.homeTeam;
        s.ballX = c.ballX;
        s.lesson = c.lesson;
        s.draws.assign(c.draws.begin(), c.draws.end());
        s.DecideChants();
        EXPECT_TRUE(s.draws.empty());
        EXPECT_EQ(s.TeamChant(), c.teamChant);
        EXPECT_EQ(s.TeamChantLoop(), 2);
        EXPECT_EQ(s.Chant(), c.chant);
        EXPECT_EQ(s.ChantLoop(), c.chantLoop);
    }
}

// Four times in five the team's chant (horns when they are the generic chant), never the same chant
// twice running while the other one is there to take its turn.
TEST_F(Crowd, ChantsTakeTurnsByTheDraw) {
    struct Step {
        int ballX;
        std::vector<std::pair<int, int>> draws;
        int played;
    };
    // clang-format off
    const Step steps[] = {
        {   0, {{100, 50}},           144},  // the team's chant
        {   0, {{100, 50}},           138},  // it was the last: the generic one
        {   0, {{100, 79}},           144},
        {   0, {{100, 80}},           138},  // one in five: the generic chant
        {   0, {{100, 99}},           144},  // ...unless it was the last
        {9000, {{39, 39}, {100, 10}}, 148},  // horns
        {9000, {{39, 39}, {100, 85}}, 144},  // the generic horns were last
        {9000, {{39, 5}, {100, 70}},  139},  // the team's chant was last
    };
    // clang-format on
    sm.homeTeam = 3;
    StartMatch();
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        const Step& st = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        sm.ballX = st.ballX;
        sm.draws.assign(st.draws.begin(), st.draws.end());
        NextChant();
        EXPECT_TRUE(sm.draws.empty());
        EXPECT_EQ(sm.LastChant(), st.played);
        EXPECT_EQ(sm.ChantTimer(), 0);
    }
}

TEST_F(Crowd, ChantsWaitFor400QuietFramesAndOnlyInPlay) {
    enum What { NONE, STATE, LESSON, GUEST, REPLAY, STOPPED, NOT_RUNNING };
    struct Case {
        What what;
        int value;
        bool plays;
        int timer;  // after the frame
    };
    // clang-format off
    const Case cases[] = {
        {NONE,        0,  true,    0},
        {STATE,       13, false, 400},
        {STATE,       14, false, 400},
        {STATE,       15, false, 400},  // the entrance: the timer stands still
        {STATE,       4,  true,    0},
        {LESSON,      1,  false, 401},  // counted, but no chant during a lesson
        {GUEST,       1,  false, 400},
        {REPLAY,      1,  false, 400},
        {STOPPED,     1,  false, 400},
        {NOT_RUNNING, 1,  false, 400},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << c.what << " value " << c.value);
        MatchSound s;
        s.SetVolume(66);
        s.homeTeam = 3;
        s.running = true;
        s.matchState = 1;
        s.StartBankBGM(true);
        switch (c.what) {
            case NONE: break;
            case STATE: s.matchState = c.value; break;
            case LESSON: s.lesson = c.value; break;
            case GUEST: s.guest = true; break;
            case REPLAY: s.replay = true; break;
            case STOPPED: s.StopBankSound(0); break;
            case NOT_RUNNING: s.running = false; break;
        }
        if (c.plays) s.draws = {{100, 50}};
        s.SetBeginBGSFX();
        s.Update(0);
        EXPECT_TRUE(s.draws.empty());
        EXPECT_EQ(s.LastChant(), c.plays ? 144 : -1);
        EXPECT_EQ(s.ChantTimer(), c.timer);
    }
    // 399 frames after a chant nothing starts; the 401st starts the next.
    sm.homeTeam = 3;
    StartMatch();
    for (int f = 0; f < 400; ++f) sm.Update(0);
    EXPECT_EQ(sm.LastChant(), -1);
    sm.draws = {{100, 50}};
    sm.Update(0);
    EXPECT_EQ(sm.LastChant(), 144);
}

TEST_F(Crowd, BusyAndQuietRequestsSetTheNextNoise) {
    struct Case {
        int noise, next;
        bool busy;
        int wantNext, wantArmed;
    };
    // clang-format off
    const Case cases[] = {
        {135, 135, true,  135, 1},
        {135, 135, false, 151, 1},
        {135, 151, false, 151, 0},  // a quiet request finding quiet next disarms
        {151, 151, true,  135, 0},  // a busy request changing the next noise disarms
        {151, 135, true,  135, 1},
        {134, 134, true,  135, 0},  // a transition that is also the next noise takes requests
        {150, 135, false, 135, 1},  // a transition on its way: no change
        {134, 151, true,  151, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noise << " -> " << c.next << (c.busy ? " busy" : " quiet"));
        MatchSound s;
        s.SetCrowd(c.noise, c.next, 1, 0);
        s.SetBusyNoiseFlag(c.busy);
        EXPECT_EQ(s.GetNoise(), c.noise);
        EXPECT_EQ(s.GetNextNoise(), c.wantNext);
        EXPECT_EQ(s.NoiseArmed(), c.wantArmed);
    }
}

// One frame of the crowd noise with the effects muted: a noise "plays" while its simulated frames
// last, and a noise started gets its duration (116, 70, 119 or 101 frames at 30 per second).
TEST_F(Crowd, TheNoiseStepsThroughItsTransitions) {
    struct Case {
        int noise, next, armed, frames;
        int wantNoise, wantNext, wantArmed, wantFrames;
    };
    // clang-format off
    const Case cases[] = {
        {135, 135, 0, 0,   135, 135, 1,  70},  // ended: armed and started again
        {151, 151, 1, 1,   151, 151, 1, 100},  // an endless loop's count starts again at 100
        {135, 151, 0, 5,   134, 151, 1, 116},  // busy toward quiet: through busy-to-quiet
        {135, 134, 0, 5,   134, 151, 1, 116},
        {151, 135, 0, 5,   150, 135, 1, 119},  // quiet toward busy: through quiet-to-busy
        {151, 150, 0, 5,   150, 135, 1, 119},
        {134, 135, 0, 5,   134, 151, 1,   4},  // a running transition keeps its way
        {150, 151, 0, 5,   150, 135, 1,   4},
        {134, 151, 1, 0,   151, 151, 1, 101},  // ended and armed: the next noise
        {150, 135, 1, 0,   135, 135, 1,  70},
        {134, 151, 0, 0,   134, 151, 1, 116},  // ended, not armed: armed, the same again
        {150, 135, 0, 0,   150, 135, 1, 119},
        {150, 151, 0, 0,   150, 151, 0, 119},  // not a pair that arms
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noise << " -> " << c.next << " armed " << c.armed << " frames "
                                        << c.frames);
        MatchSound s;
        s.running = true;
        s.matchState = 1;
        s.SetVolume(66);
        s.SetSfxVolume(0);
        s.SetCrowd(c.noise, c.next, c.armed, c.frames);
        s.Update(0);
        EXPECT_EQ(s.GetNoise(), c.wantNoise);
        EXPECT_EQ(s.GetNextNoise(), c.wantNext);
        EXPECT_EQ(s.NoiseArmed(), c.wantArmed);
        EXPECT_EQ(s.SimulatedNoiseFrames(), c.wantFrames);
    }
}

}  // namespace
