// The basic and advanced lessons: the step machine of the lesson buttons and its texts, the pass a
// lesson waits for, the touch-pad lessons' demonstrations, and, through OspMain on the sample content,
// the first match on a new save (the lessons, then a normal match) and a lesson finished for the
// training menu.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "../match/MatchFixture.h"
#include "HeadlessGame.h"
#include "KeptMatchView.h"
#include "QuickMatch.h"
#include "ScriptedRandom.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/InputManager.h"
#include "game/ai/commands/PlayerCmd_Dribble.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/training/TrainingMenu.h"
#include "host/Host.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using MP = CGSMatchPlaying;
using Move = MP::LessonMove;

TEST(Lessons, StepMachine) {
    struct Case {
        int step, button;
        bool done, tutorial;
        Move::Kind kind;
        int next;
        bool mark13;
    } cases[] = {
        // The first-run greeting: "no" ends the lessons, "yes" starts the first one.
        {2, MP::LB_BACK, true, true, Move::END_LESSONS, -1, false},
        {2, MP::LB_BACK, true, false, Move::NONE, -1, false},
        {2, MP::LB_FORWARD, true, true, Move::STEP, 3, false},
        {2, MP::LB_FORWARD, false, true, Move::NONE, -1, false},
        // A kick-off step waits for the kick; the next button skips it once done.
        {3, MP::LB_FORWARD, true, false, Move::NONE, -1, false},
        {3, MP::LB_NEXT, true, false, Move::STEP, 4, false},
        {3, MP::LB_NEXT, false, false, Move::NONE, -1, false},
        {11, MP::LB_BACK, true, false, Move::NONE, -1, false},
        {11, MP::LB_NEXT, true, false, Move::STEP, 12, false},
        // Forward only from a done step; back from the second step of a lesson on.
        {4, MP::LB_FORWARD, true, false, Move::STEP, 5, false},
        {4, MP::LB_FORWARD, false, false, Move::NONE, -1, false},
        {4, MP::LB_BACK, true, false, Move::NONE, -1, false},
        {5, MP::LB_BACK, false, false, Move::STEP, 4, false},
        {9, MP::LB_FORWARD, true, false, Move::STEP, 10, false},
        {10, MP::LB_BACK, false, false, Move::STEP, 9, false},
        {17, MP::LB_FORWARD, true, false, Move::STEP, 18, false},
        {17, MP::LB_NEXT, true, false, Move::STEP, 18, false},
        {18, MP::LB_BACK, true, false, Move::STEP, 17, false},
        // The hidden step 13 is stepped over both ways and counts as done.
        {12, MP::LB_FORWARD, true, false, Move::STEP, 14, true},
        {12, MP::LB_BACK, true, false, Move::NONE, -1, false},
        {14, MP::LB_BACK, false, false, Move::STEP, 12, true},
        {13, MP::LB_BACK, false, false, Move::STEP, 12, false},
        // A lesson's last step: finished for the training menu, or the first-run lessons end.
        {10, MP::LB_FORWARD, true, false, Move::FINISHED, -1, false},
        {10, MP::LB_FORWARD, false, false, Move::NONE, -1, false},
        {10, MP::LB_NEXT, true, false, Move::NONE, -1, false},
        {18, MP::LB_FORWARD, true, false, Move::FINISHED, -1, false},
        {18, MP::LB_FORWARD, true, true, Move::END_LESSONS, -1, false},
        {18, MP::LB_NEXT, true, false, Move::NONE, -1, false},
        // The pause; no button, the popup's and unknown ones.
        {7, MP::LB_PAUSE, false, false, Move::PAUSE, -1, false},
        {7, -1, true, false, Move::NONE, -1, false},
        {7, MP::LB_POPUP, true, false, Move::NONE, -1, false},
        {7, 5, true, false, Move::NONE, -1, false},
    };
    for (const Case& c : cases) {
        Move m = MP::LessonStep(c.step, c.button, c.done, c.tutorial);
        std::string at = "step " + std::to_string(c.step) + " button " + std::to_string(c.button) +
                         (c.done ? " done" : "") + (c.tutorial ? " tutorial" : "");
        EXPECT_EQ(m.kind, c.kind) << at;
        if (c.kind == Move::STEP) {
            EXPECT_EQ(m.step, c.next) << at;
        }
        EXPECT_EQ(m.markStep13, c.mark13) << at;
    }
}

TEST(Lessons, StepTexts) {
    struct Case {
        int step;
        bool done, tutorial, stickCentre;
        int text;
    } cases[] = {
        {2, true, true, false, 1694},   {3, true, false, false, 210},   {4, false, false, false, 211},
        {4, false, false, true, 1657},  {4, true, false, true, 227},    {5, false, false, false, 212},
        {9, true, false, false, 227},   {10, false, false, false, 229}, {10, true, false, false, 228},
        {11, true, false, false, 218},  {12, false, false, false, 219}, {13, false, false, false, 290},
        {14, false, false, false, 221}, {17, false, false, false, 224}, {18, false, true, false, 229},
        {18, true, false, false, 230},  {18, true, true, false, 230},   {0, false, false, false, 290},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MP::LessonText(c.step, c.done, c.tutorial, c.stickCentre), c.text)
            << "step " << c.step << (c.done ? " done" : "") << (c.stickCentre ? " floating stick" : "");
}

TEST(Lessons, APassIsDoneOnlyWhenATeamMateReceivesIt) {
    kvtest::MatchMachinery m(AI_TYPE_ADVANCED_LESSONS);
    kvtest::ScriptedRandom random;  // taking the ball draws nothing here
    CDevice& d = *m.device();
    m.teams()->SetMatchState(MATCH_STATE_PLAY, nullptr, 0, 0);
    _TeamShareStatus& ss = m.teams()->m_ShareStatus;
    struct Case {
        int step;
        bool passMade;     // the kick marked the step done
        int kickerSide;    // who played the ball last
        int receiverSide;  // who takes it
        int stepAfter;
        uint32_t doneAfter;
    } cases[] = {
        {5, true, 0, 0, 6, 0},  // received: the next step
        {8, true, 0, 0, 9, 0},   {12, true, 0, 0, 13, 0},
        {5, false, 0, 0, 5, 0},   // no pass made yet: a plain reception does not count
        {6, true, 0, 1, 6, 0},    // the opponents took it: the pass is undone
        {7, true, 1, 0, 7, 0},    // won back from an opponent: not a pass
        {9, true, 0, 1, 9, 1},    // a shot saved stays a shot
        {17, true, 0, 1, 17, 1},  // and so does a chip
        {3, true, 0, 1, 3, 1},
    };
    for (const Case& c : cases) {
        d.SetTrainingState(c.step);
        if (c.passMade) d.IsTrainingStateComplete(c.step, 0);
        ss.pBallOwner = nullptr;
        ss.pLastKicker = m.player(c.kickerSide, 6);
        m.player(c.receiverSide, 7)->GetBall();
        EXPECT_EQ(d.m_nTrainingState, c.stepAfter) << "step " << c.step;
        EXPECT_EQ(d.m_bTrainingComplete, c.doneAfter) << "step " << c.step;
    }
}

TEST(Lessons, TouchPadLessonsShowTheirMoveFirst) {
    kvtest::MatchMachinery m(AI_TYPE_TOUCHPAD_LESSONS);
    kvtest::ScriptedRandom random;  // the set-ups and demonstrations draw nothing
    CDevice& d = *m.device();
    CPlayer* attacker = m.player(0, 10);
    CPlayer* defender = m.player(1, 10);
    struct Case {
        int lesson;
        int side;      // the player who shows the move
        int command;   // his command; NONE: nobody is given one
        int sprint;    // a dribble's sprint flag
        int distance;  // how far along x from where he stands
    } cases[] = {
        {26, 0, PLAYER_COMMAND_DRIBBLE, 0, 38000},  {27, 0, PLAYER_COMMAND_DRIBBLE, 1, 38000},
        {33, 0, PLAYER_COMMAND_DRIBBLE, 0, 38000},  {37, 0, PLAYER_COMMAND_DRIBBLE, 0, 38000},
        {39, 0, PLAYER_COMMAND_RUNTO, 0, 20000},    {40, 1, PLAYER_COMMAND_DRIBBLE, 0, -30000},
        {41, 1, PLAYER_COMMAND_DRIBBLE, 0, -30000}, {38, 0, PLAYER_COMMAND_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        d.SetTrainingState(c.lesson);
        d.InitializeTouchPadTraining(0);
        d.SetTPStep(CDevice::TP_STEP_SETUP);
        CPlayer* shows = c.side == 0 ? attacker : defender;
        const M3DXVector3 from = shows->m_Status.vPos;
        d.SetTPStep(CDevice::TP_STEP_DEMONSTRATION);
        std::string at = "lesson " + std::to_string(c.lesson);
        EXPECT_EQ(attacker->m_pInput, nullptr) << at << ": the computer shows the move";
        if (c.command == PLAYER_COMMAND_NONE) {
            for (CPlayer* p : {attacker, defender}) {
                const bool moving =
                    p->m_Status.nCommand == PLAYER_COMMAND_DRIBBLE || p->m_Status.nCommand == PLAYER_COMMAND_RUNTO;
                EXPECT_FALSE(moving && p->m_pCurCommand && !p->m_pCurCommand->IsComplete()) << at;
            }
            continue;
        }
        ASSERT_EQ(shows->m_Status.nCommand, c.command) << at;
        if (c.command == PLAYER_COMMAND_DRIBBLE) {
            auto* dribble = static_cast<CPlayerCmd_Dribble*>(shows->m_pCurCommand);
            EXPECT_EQ(dribble->m_Param.bSprint, c.sprint) << at;
            EXPECT_EQ(dribble->m_Param.vDest.x, from.x + c.distance) << at;
            EXPECT_EQ(dribble->m_Param.vDest.z, from.z) << at;
        } else {
            auto* run = static_cast<CPlayerCmd_RunTo*>(shows->m_pCurCommand);
            EXPECT_EQ(run->m_Param.vTarget.x, from.x + c.distance) << at;
        }
        // The demonstration lasts one update; then it is the user's turn.
        d.UpdateTPTraining();
        EXPECT_EQ(d.m_nTPStep, CDevice::TP_STEP_USER) << at;
    }
    // A lesson done shows its result until the next set-up clears it.
    d.SetTrainingState(27);
    d.InitializeTouchPadTraining(0);
    d.SetResult(1);
    EXPECT_EQ(d.m_nTPStep, CDevice::TP_STEP_RESULT);
    EXPECT_EQ(d.GetLessonResult(), 1);
    d.InitializeTouchPadTraining(0);
    EXPECT_EQ(d.GetLessonResult(), 0);
}

// Lesson 41: the defender carries the ball 30,000 at the user's goal, first as the lesson's
// demonstration, then on the user's turn; the user's side taking the ball from him ends the lesson with
// result 1. A goal in a touch-pad lesson sets it up again on the step it was at.
class Lesson41 : public ::testing::Test {
protected:
    // The lesson set up, its demonstration given and the user's turn come.
    void SetUp() override {
        random.AllowMore();
        d.SetTrainingState(41);
        d.InitializeTouchPadTraining(CDevice::TP_STEP_SETUP);
        d.SetTPStep(CDevice::TP_STEP_DEMONSTRATION);
        d.UpdateTPTraining();
    }
    kvtest::MatchMachinery m{AI_TYPE_TOUCHPAD_LESSONS};
    kvtest::ScriptedRandom random;
    CDevice& d = *m.device();
    CPlayer* defender = m.player(1, 10);
    CPlayer* keeper = m.player(0, 0);
    _TeamShareStatus& ss = m.teams()->m_ShareStatus;
};

TEST_F(Lesson41, TheBallWonFromTheDefenderEndsTheLesson) {
    EXPECT_EQ(d.m_nTPStep, CDevice::TP_STEP_USER);
    EXPECT_EQ(defender->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
    const int from = defender->m_Status.vPos.x;
    int u = 0;
    for (; u < 300 && ss.pBallOwner == defender; ++u) m.ai.Update();
    ASSERT_LT(u, 300) << "the defender kept the ball";
    // The user's keeper came off his line to meet the run and took the ball at its end.
    EXPECT_EQ(ss.pBallOwner, keeper);
    EXPECT_LE(defender->m_Status.vPos.x, from - 30000);
    EXPECT_GT(keeper->m_Status.vPos.x, -135168 + 10000);
    EXPECT_EQ(d.m_nTPStep, CDevice::TP_STEP_RESULT);
    EXPECT_EQ(d.GetLessonResult(), 1);
}

TEST_F(Lesson41, AGoalSetsTheLessonUpAgainOnItsStep) {
    keeper->SetAvailable(0);  // nobody in the user's goal
    for (int u = 0; u < 150; ++u) m.ai.Update();
    ASSERT_EQ(ss.pBallOwner, defender);
    // His ball goes in.
    ss.pBallOwner = nullptr;
    ss.pLastBallOwner = ss.pLastKicker = defender;
    m.ball()->PutDownFootball(-140000, 0);
    for (int u = 0; u < 6 && m.teams()->m_Team[1].m_nGoals == 0; ++u) m.ai.Update();
    ASSERT_EQ(m.teams()->m_Team[1].m_nGoals, 1);
    EXPECT_EQ(ss.pBallOwner, defender) << "the set-up gives him the ball again";
    EXPECT_EQ(defender->m_Status.vPos.x, -84480);
    EXPECT_TRUE(CTeam::IsAvailable(*keeper)) << "and puts the keeper back in goal";
    EXPECT_EQ(d.m_nTPStep, CDevice::TP_STEP_USER) << "still the user's turn";
    EXPECT_EQ(d.m_nTrainingState, 41);
}

// ---- through the whole game ----

CGSMatchPlaying* Match() {
    CGame* g = g_pGameApp;
    if (!g || g->GetCurrenGameState() != CGameState::GS_MATCH) return nullptr;
    return static_cast<CGSMatchPlaying*>(g->GetCurrenState());
}

bool OnTitle() {
    CGame* g = g_pGameApp;
    return g && g->GetCurrenGameState() == CGameState::GS_MENU &&
           g->GetMenuFactory()->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN;
}

// A tap at a landscape point (480 x 320): pressed now, released two frames later; the game sees the
// release in the frame that follows it.
struct Tap {
    int releaseAt = -1, x = 0, y = 0, now = 0;
    void At(int frame, int lx, int ly) {
        x = lx * 800 / 480;
        y = ly * 3 / 2;
        host::InjectTouch(host::TOUCH_PRESSED, x, y, 0);
        releaseAt = frame + 2;
    }
    bool Busy() const { return releaseAt >= 0 && now <= releaseAt; }
    void OnFrame(int frame) {
        now = frame;
        if (frame == releaseAt) host::InjectTouch(host::TOUCH_RELEASED, x, y, 0);
    }
};

// The centre of a button of the lesson panel's touch list.
void ButtonCentre(int button, int& x, int& y) {
    const short* list = MP::GetLessonTouchList();
    for (int i = 0; i < list[0]; ++i) {
        const short* e = list + 2 + 6 * i;
        if (e[5] != button) continue;
        x = e[0] + e[2] / 2;
        y = e[1] + e[3] / 2;
    }
}

// From the title: a short match of the user's side 0 against the computer.
void StartUserMatch() { kvtest::StartQuickMatch(g_pGameApp, kvtest::QuickMatch()); }

signed char SavedTutorialByte(const std::string& home) {
    std::ifstream in(home + "/kvbsav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = SaveFileLayout::OFS_SETTINGS + SaveFileLayout::SETTING_TUTORIAL;
    return at < bytes.size() ? bytes[at] : -2;
}

}  // namespace

TEST(Lessons, TheFirstMatchOnANewSaveRunsTheLessonsThenPlaysOn) {
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    o.frames = 1500;
    Tap tap;
    bool started = false, greeted = false, yes = false, lastStepShown = false, ended = false;
    int endedAt = -1, clockAtPlay = -1, sideOneOnPitch = 0;
    signed char settingAfter = -2;
    o.onFrame = [&](int frame) {
        tap.OnFrame(frame);
        CGame* g = g_pGameApp;
        if (!started && OnTitle()) {
            EXPECT_EQ(g->GetTournament()->GetSetting(SaveFileLayout::SETTING_TUTORIAL), 1) << "a new save";
            StartUserMatch();
            started = true;
        }
        CGSMatchPlaying* m = Match();
        if (!m || m->m_nRunState != CGameState::RS_RUNNING || tap.Busy()) return;
        CDevice* d = g->GetAIManager()->GetDevice();
        CTeamManager* tm = g->GetAIManager()->GetTeamManager();
        int x = 0, y = 0;
        if (!greeted) {
            // The greeting asks whether to take the lessons.
            greeted = true;
            EXPECT_EQ(m->m_bTraining, 1);
            EXPECT_EQ(d->m_NewMatchInfo.bTutorial, 1);
            EXPECT_EQ(d->m_nTrainingState, TRAINING_TUTORIAL_START);
            EXPECT_EQ(m->m_nTrainingText, 1694);
            EXPECT_STREQ(m->m_szTrainingText, StringInGame::GetText(1694));
            ButtonCentre(MP::LB_FORWARD, x, y);
            tap.At(frame, x, y);
        } else if (!yes) {
            yes = true;
            EXPECT_EQ(d->m_nTrainingState, TRAINING_BASIC_START) << "\"yes\" starts the first lesson";
            EXPECT_EQ(m->m_nTrainingText, 210);
            // Straight to the end of the second lesson, its six steps done.
            d->InitTrainingState(AI_TYPE_ADVANCED_LESSONS);
            g->m_nTrainingLesson = AI_TYPE_ADVANCED_LESSONS;
            d->SetTrainingState(TRAINING_ADVANCED_DONE);
            for (int s = 12; s < TRAINING_ADVANCED_DONE; ++s) m->m_bLessonStepDone[s] = 1;
        } else if (!lastStepShown) {
            lastStepShown = true;
            EXPECT_EQ(m->m_nTrainingText, 230);
            ButtonCentre(MP::LB_FORWARD, x, y);
            tap.At(frame, x, y);
        } else if (!ended) {
            ended = true;
            endedAt = frame;
            EXPECT_EQ(m->m_bTraining, 0);
            EXPECT_EQ(d->m_NewMatchInfo.bTutorial, 0);
            EXPECT_EQ(d->GetAIType(), AI_TYPE_NORMAL);
            EXPECT_EQ(d->m_nTrainingState, TRAINING_NO_LESSON);
            EXPECT_EQ(g->m_nTrainingLesson, 0);
            EXPECT_EQ(g->GetTournament()->GetSetting(SaveFileLayout::SETTING_TUTORIAL), 0);
            settingAfter = SavedTutorialByte(o.home);
            EXPECT_EQ(tm->GetMatchState(), MATCH_STATE_ENTRANCE);
            for (CPlayer& p : tm->m_Team[1].m_Players) sideOneOnPitch += p.m_nControl != PLAYER_CONTROL_OFF;
        } else if (tm->GetMatchState() == MATCH_STATE_ENTRANCE) {
            tap.At(frame, 240, 160);  // a tap on the pitch skips a step of the walk-on
        }
        if (ended && clockAtPlay < 0 && tm->GetMatchState() == MATCH_STATE_PLAY) {
            clockAtPlay = tm->m_ShareStatus.nMatchClock;
        } else if (ended && clockAtPlay >= 0 && tm->m_ShareStatus.nMatchClock > clockAtPlay + 1000) {
            host::RequestQuit();
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    ASSERT_TRUE(ended) << "the lessons never ended";
    EXPECT_EQ(settingAfter, 0) << "the save file keeps the lessons done";
    EXPECT_EQ(sideOneOnPitch, 11) << "the opponents come back for the match";
    EXPECT_GE(clockAtPlay, 0) << "the match after the lessons never kicked off";
    (void)endedAt;
}

TEST(Lessons, AFinishedLessonLeavesForTheTrainingMenu) {
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    o.frames = 1200;
    Tap tap;
    bool started = false, paused = false, resumed = false, finished = false, onTrainingMenu = false;
    o.onFrame = [&](int frame) {
        tap.OnFrame(frame);
        CGame* g = g_pGameApp;
        CMenuFactory* menus = g ? g->GetMenuFactory() : nullptr;
        if (!started && OnTitle()) {
            // The training menu's basic lesson; the first-run lessons were taken already.
            g->GetTournament()->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
            auto* training = static_cast<CTrainingMenu*>(menus->m_pMenus[CMenuFactory::MENU_TRAINING]);
            ASSERT_NE(training, nullptr);
            StartUserMatch();
            training->m_nCurItem = CTrainingMenu::ROW_BASIC;
            training->GoNext();
            started = true;
        }
        if (finished && !tap.Busy() && g->GetCurrenGameState() == CGameState::GS_MENU &&
            menus->m_nCurMenu == CMenuFactory::MENU_TRAINING) {
            onTrainingMenu = true;
            EXPECT_EQ(menus->m_nPurpose, MP::LESSON_PURPOSE);
            host::RequestQuit();
        }
        CGSMatchPlaying* m = Match();
        if (!m || tap.Busy()) return;
        CDevice* d = g->GetAIManager()->GetDevice();
        int x = 0, y = 0;
        if (m->m_nRunState == CGameState::RS_RUNNING && !paused) {
            EXPECT_EQ(m->m_bTraining, 1);
            EXPECT_EQ(d->m_NewMatchInfo.bTutorial, 0);
            EXPECT_EQ(d->m_nTrainingState, TRAINING_BASIC_START);
            paused = true;
            ButtonCentre(MP::LB_PAUSE, x, y);
            tap.At(frame, x, y);
        } else if (paused && !resumed && m->m_nRunState == CGameState::RS_PAUSED) {
            EXPECT_EQ(menus->m_nCurMenu, CMenuFactory::MENU_PAUSE);
            EXPECT_EQ(g->GetAIManager()->m_bPaused, 1);
            EXPECT_EQ(m->m_nBlurState, MP::BLUR_SHOWN) << "the pause took its still";
            resumed = true;
            g->GetAIManager()->SetPaused(0, 0);
            m->m_nRunState = CGameState::RS_RUNNING;
        } else if (resumed && !finished && m->m_nRunState == CGameState::RS_RUNNING) {
            if (d->m_nTrainingState != TRAINING_BASIC_DONE) {
                d->SetTrainingState(TRAINING_BASIC_DONE);
                for (int s = 4; s < TRAINING_BASIC_DONE; ++s) m->m_bLessonStepDone[s] = 1;
                return;
            }
            EXPECT_EQ(m->m_nTrainingText, 228);
            finished = true;
            ButtonCentre(MP::LB_FORWARD, x, y);
            tap.At(frame, x, y);
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(paused && resumed);
    EXPECT_TRUE(onTrainingMenu) << "the finished lesson did not lead to the training menu";
}

namespace {

// A tap of a lesson or replay pad button at its centre, as the touchpad of the frame shows it.
void Released(CTouchpad& tp, int x, int y) {
    tp.m_nX = x;
    tp.m_nY = y;
    tp.m_bDown = false;
    tp.m_bPrevDown = true;
}

// The first-run lessons taken ("yes" on the greeting), then onLesson on every running frame of them.
void RunTheFirstRunLessons(int frames, const std::function<bool(int, CGSMatchPlaying&, Tap&)>& onLesson,
                           const std::string& home = kvtest::FreshHome(), const std::string& locale = "en") {
    kvtest::RunOptions o;
    o.home = home;
    o.locale = locale;
    o.frames = frames;
    Tap tap;
    bool started = false, greeted = false;
    o.onFrame = [&](int frame) {
        tap.OnFrame(frame);
        CGame* g = g_pGameApp;
        if (!started && OnTitle()) {
            StartUserMatch();
            started = true;
        }
        CGSMatchPlaying* m = Match();
        if (!m || tap.Busy()) return;
        if (!greeted && m->m_nRunState == CGameState::RS_RUNNING) {
            greeted = true;
            int x = 0, y = 0;
            ButtonCentre(MP::LB_FORWARD, x, y);
            tap.At(frame, x, y);
        } else if (greeted && g->GetAIManager()->GetDevice()->m_nTrainingState >= TRAINING_BASIC_START &&
                   !onLesson(frame, *m, tap)) {
            host::RequestQuit();
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
}

}  // namespace

// A throw-in tip during a lesson is no popup: it lies over the lesson panel, the back and forward hands
// go on working while it shows, and a tap on the tip closes it.
TEST(Lessons, AThrowInTipClosesOnItsTapAndTheHandsGoOn) {
    bool checked = false;
    RunTheFirstRunLessons(900, [&](int, CGSMatchPlaying& m, Tap&) {
        CGame* g = g_pGameApp;
        CDevice* d = g->GetAIManager()->GetDevice();
        kvtest::KeptMatchView view(*g);
        CTouchpad* tp = view.tp;
        d->SetTrainingState(5);
        m.m_bLessonStepDone[5] = m.m_bLessonStepDone[6] = 1;
        view.ss.nMatchState = MATCH_STATE_THROWIN;
        view.camera->m_nMode = CAMERA_THROWIN;
        m.m_nTips = 0;
        *tp = CTouchpad();
        m.UpdateTips();
        EXPECT_EQ(m.m_nTips, 1) << "the tip shows";
        int x = 0, y = 0;
        ButtonCentre(MP::LB_FORWARD, x, y);
        Released(*tp, x, y);
        m.UpdateTraining();
        EXPECT_EQ(d->m_nTrainingState, 6) << "forward, with the tip shown";
        EXPECT_EQ(m.m_nTipPopup, 0);
        ButtonCentre(MP::LB_BACK, x, y);
        Released(*tp, x, y);
        m.UpdateTraining();
        EXPECT_EQ(d->m_nTrainingState, 5) << "back, with the tip shown";
        Released(*tp, 240, 50);  // the tip's box is (190, 23, 100, 60)
        m.UpdateTraining();
        m.UpdateTips();
        EXPECT_EQ(m.m_nTips, -1) << "closed by its tap";
        EXPECT_EQ(d->m_nTrainingState, 5) << "a tap on the tip is no lesson button";
        EXPECT_EQ(m.m_nRunState, CGameState::RS_RUNNING);
        checked = true;
        return false;
    });
    EXPECT_TRUE(checked);
}

// A replay started from a lesson's pause menu plays under its controls: its Play button plays or stops
// it (Play is the pad's 0, which the lessons read as their pause), and its exit goes back to the lesson.
TEST(Lessons, AReplayPlaysInsideALesson) {
    enum { WAIT, REPLAY, PLAYED, EXITED } phase = WAIT;
    int lessonFrames = 0, modeBefore = -1, modeAfter = -1;
    bool pausedByPlay = false, lessonAfter = false;
    auto replayButton = [](int command, int& x, int& y) {
        const short* list = g_pGameApp->GetMenuFactory()->GetTouchList(CMenuFactory::TOUCH_LIST_REPLAY, 0);
        for (int i = 0; i < list[0]; ++i) {
            const short* e = list + 2 + 6 * i;
            if (e[5] != command) continue;
            x = e[0] + e[2] / 2;
            y = e[1] + e[3] / 2;
        }
    };
    RunTheFirstRunLessons(1200, [&](int frame, CGSMatchPlaying& m, Tap& tap) {
        int x = 0, y = 0;
        switch (phase) {
            case WAIT:
                // Enough lesson frames in the replay ring, then Replay as the pause menu starts it.
                if (m.m_nRunState == CGameState::RS_RUNNING && ++lessonFrames == 120) {
                    m.StartReplay();
                    phase = REPLAY;
                }
                return true;
            case REPLAY:
                if (!m.IsReplaying()) return false;
                modeBefore = m.m_nReplayMode;
                replayButton(0, x, y);
                tap.At(frame, x, y);
                phase = PLAYED;
                return true;
            case PLAYED:
                pausedByPlay = m.m_nRunState == CGameState::RS_PAUSED;
                modeAfter = m.m_nReplayMode;
                if (pausedByPlay || !m.IsReplaying()) return false;
                replayButton(9, x, y);
                tap.At(frame, x, y);
                phase = EXITED;
                return true;
            case EXITED:
                lessonAfter = !m.IsReplaying() && m.m_bTraining && m.m_nRunState == CGameState::RS_RUNNING;
                return false;
        }
        return false;
    });
    EXPECT_EQ(phase, EXITED);
    EXPECT_FALSE(pausedByPlay) << "Play opened the pause menu";
    EXPECT_NE(modeBefore, modeAfter) << "Play played or stopped the replay";
    EXPECT_TRUE(lessonAfter) << "the replay's exit goes back to the lesson";
}

// A Japanese lesson text is 16-bit: the lesson keeps the whole of it, not the bytes before its first zero
// byte, and the panel pages it into lines.
TEST(Lessons, AJapaneseLessonTextIsKeptWhole) {
    kvtest::RunOptions choose;
    choose.home = kvtest::FreshHome();
    choose.locale = "ja";
    choose.frames = 1000;
    std::string err;
    ASSERT_TRUE(host::LoadScript(std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/japanese.txt", choose.script, err))
        << err;
    ASSERT_EQ(kvtest::RunGame(choose), 0);
    int checked = 0;
    RunTheFirstRunLessons(
        900,
        [&](int, CGSMatchPlaying& m, Tap&) {
            if (m.m_nTrainingText < 0) return true;
            const char* table = StringInGame::GetText(m.m_nTrainingText);
            size_t n = 0;
            while (table[n] || table[n + 1]) n += 2;
            EXPECT_GT(n, 20u);
            EXPECT_EQ(std::string(m.m_szTrainingText, n + 2), std::string(table, n + 2)) << m.m_nTrainingText;
            ++checked;
            return checked < 3;
        },
        choose.home, "ja");
    EXPECT_EQ(checked, 3);
}
