// Play as a user plays it: from the title's Play on a new save, every input is a touch at a pixel of
// the 800 x 480 view, the second finger of the stick keys or a shake of the phone, made when the screen
// or the match state it answers is up. The user reacts like a person: he declines the lessons, skips
// the entrance, kicks off, steers, passes, charges shots and shakes the phone for a throw-in of his
// when one comes (one is brought about if none has); the checks read the game's own state at each of
// those points.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/states/PlayerState_Placement.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/RematchMenu.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "game/menu_iphone/prepare/SettingMenu.h"
#include "game/menu_iphone/trophies/TrophyDisplayMenu.h"
#include "host/Host.h"

namespace {

using MP = CGSMatchPlaying;

// View pixels of the match pad: the landscape screen's 480 x 320 points times 5/3 and 3/2.
struct Point {
    int x, y;
};
Point View(int lx, int ly) { return {lx * 800 / 480, ly * 3 / 2}; }
const Point kA = View(330, 272), kB = View(430, 272);  // shoot, pass
const Point kFreeScreen = View(330, 150);              // a switch tap, away from every button
const Point kMiddle = {400, 240};
const Point kStatisticsNext = {400, 429}, kRematchMenus = {400, 271}, kLeaveYes = {560, 273};  // view pixels

CGame* Game() { return g_pGameApp; }
MP* Match() {
    CGame* g = Game();
    return g && g->GetCurrenGameState() == CGameState::GS_MATCH ? static_cast<MP*>(g->GetCurrenState()) : nullptr;
}
bool Running() { return Match() && Match()->m_nRunState == CGameState::RS_RUNNING; }
CAIManager* AI() { return Game()->GetAIManager(); }
CTeamManager* TM() { return AI()->GetTeamManager(); }
_TeamShareStatus& Status() { return TM()->m_ShareStatus; }
int Menu() { return Game()->GetMenuFactory()->m_nCurMenu; }
bool InMenus(int menu) { return Game() && Game()->GetCurrenGameState() == CGameState::GS_MENU && Menu() == menu; }
CInput* UserInput() { return AI()->m_pInputManager ? AI()->m_pInputManager->GetInput(0) : nullptr; }
CPlayer* UserPlayer() {
    CInput* in = UserInput();
    CPlayer* p = in ? in->GetAssociatePlayer() : nullptr;
    return p && p->IsHumanControlled() ? p : nullptr;
}
bool InPlay() { return Running() && !AI()->IsReplaying() && Status().nMatchState == MATCH_STATE_PLAY; }
bool UserSideRestarts() { return Status().pSetPieceSide == &TM()->m_Team[0]; }

void Shot(const std::string& name) {
    std::vector<uint8_t> rgba;
    if (host::ReadFrame(rgba)) host::WritePng(kvtest::OutDir() + "/play_" + name + ".png", rgba, 800, 480);
}

// A finger's touches and the stick keys, each some frames after the gesture starts.
struct Input {
    enum Kind { PRESS, RELEASE, STICK, SHAKE } kind;
    int after;
    Point at;
    int stick;
};
using Gesture = std::vector<Input>;
Gesture Tap(Point p, int held = 2) { return {{Input::PRESS, 0, p, 0}, {Input::RELEASE, held, p, 0}}; }
Gesture Hold(Point p, int held) { return Tap(p, held); }
Gesture Stick(int keys, int held) { return {{Input::STICK, 0, {}, keys}, {Input::STICK, held, {}, 0}}; }
Gesture Shake() { return {{Input::SHAKE, 0, {}, 0}}; }

// Plays a gesture out frame by frame; a watcher runs every frame while it plays and a little after.
struct Finger {
    Gesture gesture;
    int started = -1, until = -1;
    std::function<void(int)> watch;  // frames since the start
    bool Busy(int frame) const { return started >= 0 && frame <= until; }
    void Start(int frame, Gesture g, int settle = 4, std::function<void(int)> w = nullptr) {
        gesture = std::move(g);
        started = frame;
        until = frame + (gesture.empty() ? 0 : gesture.back().after) + settle;
        watch = std::move(w);
        OnFrame(frame);
    }
    void OnFrame(int frame) {
        if (started < 0) return;
        const int t = frame - started;
        for (const Input& in : gesture) {
            if (in.after != t) continue;
            if (in.kind == Input::PRESS) host::InjectTouch(host::TOUCH_PRESSED, in.at.x, in.at.y, 0);
            if (in.kind == Input::RELEASE) host::InjectTouch(host::TOUCH_RELEASED, in.at.x, in.at.y, 0);
            if (in.kind == Input::STICK) host::InjectStickKeys(in.stick);
            if (in.kind == Input::SHAKE) host::InjectShake();
        }
        if (watch && frame <= until) watch(t);
        if (frame >= until) started = -1;
    }
};

// The screens of the friendly road and the penalty game, a tap each: the title's quick match or game
// modes, the penalty shoot-out among the modes, the next button of the teams, stadium, settings and
// kits, and kick-off. The settings take the short length first, which only a test picks (no row
// offers it). False when the menu shown is none of them.
const Point kQuickMatch = View(390, 85), kGameModes = View(384, 137), kPenaltyGame = View(337, 141);
const Point kNext = View(436, 282), kKickOff = View(225, 86);
bool RoadTap(Finger& finger, int frame, bool penaltyGame) {
    if (!Game() || Game()->GetCurrenGameState() != CGameState::GS_MENU) return false;
    switch (Menu()) {
        case CMenuFactory::MENU_NEW_MAIN:
            finger.Start(frame, Tap(penaltyGame ? kGameModes : kQuickMatch), 10);
            return true;
        case CMenuFactory::MENU_GAME_MODE: finger.Start(frame, Tap(kPenaltyGame), 10); return true;
        case CMenuFactory::MENU_SETTING:
            static_cast<CSettingMenu*>(Game()->GetMenuFactory()->GetCurrentMenu())->m_nValue[CSettingMenu::SET_LENGTH] =
                4;
            finger.Start(frame, Tap(kNext), 10);
            return true;
        case CMenuFactory::MENU_TEAM_SELECTION:
        case CMenuFactory::MENU_SELECT_STADIUM:
        case CMenuFactory::MENU_STRIP_SELECTION: finger.Start(frame, Tap(kNext), 10); return true;
        case CMenuFactory::MENU_START_MATCH: finger.Start(frame, Tap(kKickOff), 10); return true;
        default: return false;
    }
}

// The lesson panel's button, from its touch list (landscape points).
Point LessonButton(int button) {
    const short* list = MP::GetLessonTouchList();
    for (int i = 0; i < list[0]; ++i) {
        const short* e = list + 2 + 6 * i;
        if (e[5] == button) return View(e[0] + e[2] / 2, e[1] + e[3] / 2);
    }
    return kMiddle;
}

// The thrower of the user's throw-in while he aims, or null.
CPlayer* UserThrower() {
    if (!Running() || Status().nMatchState != MATCH_STATE_THROWIN || !UserSideRestarts()) return nullptr;
    for (CPlayer& p : TM()->m_Team[0].m_Players)
        if (p.m_pCurState == &p.m_StateThrowIn && p.IsHumanControlled() && p.m_StateThrowIn.m_bAiming) return &p;
    return nullptr;
}

// The user's set-piece taker in his placement (a kick-off, a free kick), or null.
CPlayer* UserTaker() {
    if (!Running() || Status().nMatchState == MATCH_STATE_PLAY || !UserSideRestarts()) return nullptr;
    for (CPlayer& p : TM()->m_Team[0].m_Players)
        if (p.m_pCurState == &p.m_StatePlacement && p.IsHumanControlled() && !p.m_StatePlacement.IsComplete())
            return &p;
    return nullptr;
}

// What the user did and what the game showed, each checked where it happened.
struct Seen {
    std::map<std::string, int> count;
    void Mark(const std::string& what) { ++count[what]; }
    bool Has(const std::string& what) const { return count.count(what) != 0; }
};

// A kick the ball took since `count`, by `who`, of one of the kinds.
bool KickedBy(const CPlayer* who, int kicksBefore, std::initializer_list<int> kinds) {
    const CFootBall* ball = Status().pFootBall;
    if (!ball || ball->m_nKickCount == kicksBefore || Status().pLastKicker != who) return false;
    for (int k : kinds)
        if (ball->m_nState == k) return true;
    return false;
}

}  // namespace

TEST(PlayByTouch, AMatchAgainstTheComputerFromTheTitle) {
    // A seed whose first match brings every moment within its first half.
    const unsigned kSeed = 2;
    Seen seen;
    const std::vector<std::string> kMoments = {"lessons",   "stick_right", "stick_up", "stick_left", "stick_down",
                                               "user_pass", "switch",      "gauge",    "throw_in"};
    // A kick-off his footballer takes is checked too (kick_off); who takes the first follows the draws.
    auto AllSeen = [&] {
        for (const std::string& what : kMoments)
            if (!seen.Has(what)) return false;
        return true;
    };
    auto AllButThrowIn = [&] {
        for (const std::string& what : kMoments)
            if (what != "throw_in" && !seen.Has(what)) return false;
        return true;
    };
    int waitedForThrowIn = 0;
    Finger finger;
    int matches = 0, stickTries = 0, actions = 0;
    CPlayer* lastUser = nullptr;
    int throwInFrom = -1000, kickOffFrom = -1, kickOffKicks = -1;
    bool done = false;

    kvtest::RunOptions o;
    o.frames = 14000;
    o.onFrame = [&](int frame) {
        finger.OnFrame(frame);
        CGame* g = Game();
        if (!g || done || finger.Busy(frame)) return;

        // The title, then the friendly road with the teams it offers (the home team is the user's).
        if (InMenus(CMenuFactory::MENU_NEW_MAIN)) {
            if (matches == 0) {
                EXPECT_EQ(g->GetTournament()->GetSetting(SaveFileLayout::SETTING_TUTORIAL), 1) << "a new save";
            }
            // Each match from a seed of its own, whatever earlier runs of the process drew.
            std::srand(kSeed + static_cast<unsigned>(matches++));
        }
        if (RoadTap(finger, frame, false)) return;
        if (AllSeen()) {
            done = true;
            host::RequestQuit();
            return;
        }
        MP* m = Match();
        // A moment may not come in one match: the statistics' Next goes on after each half, and from the
        // rematch offer back to the title for another.
        if (m && m->m_nRunState == CGameState::RS_PAUSED && Menu() == CMenuFactory::MENU_STATISTICS) {
            finger.Start(frame, Tap(kStatisticsNext), 5);
            return;
        }
        if (m && m->m_nRunState == CGameState::RS_PAUSED && Menu() == CMenuFactory::MENU_REMATCH) {
            finger.Start(frame, Tap(kRematchMenus), 5);
            return;
        }
        if (m && m->m_nRunState == CGameState::RS_PAUSED && Menu() == CMenuFactory::MENU_CONFIRM &&
            static_cast<CConfirmMenu*>(g->GetMenuFactory()->GetCurrentMenu())->m_nKind ==
                CConfirmMenu::KIND_LEAVE_AFTER_REMATCH) {
            finger.Start(frame, Tap(kLeaveYes), 5);
            return;
        }
        if (!m || !Running() || AI()->IsReplaying()) return;
        CDevice* d = AI()->GetDevice();

        // The first match on a new save asks whether to take the lessons: the user declines.
        if (m->m_bTraining) {
            if (d->m_nTrainingState == TRAINING_TUTORIAL_START && m->m_nTrainingText == 1694) {
                EXPECT_EQ(d->m_NewMatchInfo.bTutorial, 1);
                Shot("lessons");
                seen.Mark("lessons");
                finger.Start(frame, Tap(LessonButton(MP::LB_BACK)), 6, [m, g](int t) {
                    if (t == 8) {
                        EXPECT_EQ(m->m_bTraining, 0) << "\"No\" goes to the match";
                        EXPECT_EQ(g->GetTournament()->GetSetting(SaveFileLayout::SETTING_TUTORIAL), 0);
                    }
                });
            }
            return;
        }
        if (Status().nMatchState == MATCH_STATE_ENTRANCE) {
            if (Status().nMatchStateUpdates > 20) finger.Start(frame, Tap(kMiddle), 16);
            return;
        }

        // A throw-in of his side comes when the other side puts the ball out, which its footballers, who
        // keep it in, seldom do: once every other moment has come, the ball goes over the touchline
        // off one of them, and the referee's own rule gives the user's side the throw-in.
        if (!seen.Has("throw_in") && AllButThrowIn() && ++waitedForThrowIn > 30 && InPlay()) {
            CFootBall* ball = AI()->m_pFootBall;
            if (CPlayer* owner = Status().pBallOwner) owner->LoseBall();
            Status().pLastKicker = Status().pLastBallOwner = TM()->m_Team[1].GetPlayer(5);
            ball->PutDownFootball(ball->m_vPos.x / 2, CFootBall::TOUCH_LINE_Z + 1000);
            return;
        }

        // Who the user steers; a change between two of his footballers is a switch.
        CPlayer* user = UserPlayer();
        if (user && lastUser && user != lastUser && user->m_pMyTeam == lastUser->m_pMyTeam) {
            EXPECT_FALSE(lastUser->IsHumanControlled()) << "the former footballer went back to the computer";
            EXPECT_EQ(user->m_pInput, UserInput());
            seen.Mark("switch");
        }
        if (user) lastUser = user;

        // The user's throw-in: he aims (the thrower waits), then shakes the phone to throw.
        if (CPlayer* thrower = UserThrower()) {
            // He waits for the user: the shake comes 40 frames into the throw-in.
            if (frame - throwInFrom > 400) throwInFrom = frame;
            const int waited = frame - throwInFrom;
            if (waited < 40) return;
            if (!seen.Has("throw_in")) Shot("throw_in");
            EXPECT_TRUE(thrower->m_StateThrowIn.m_bAiming) << "the throw waits for the user";
            finger.Start(frame, Shake(), 8, [&, thrower, waited](int t) {
                if (t != 8) return;
                EXPECT_FALSE(thrower->m_StateThrowIn.m_bAiming) << "the shake took the throw";
                EXPECT_LT(thrower->m_StateThrowIn.m_nTicks, 20) << "thrown on the shake, after " << waited;
                seen.Mark("throw_in");
            });
            return;
        }
        // The user's kick-off: his taker waits beside the ball until B plays it to the partner.
        const int ms = Status().nMatchState;
        if (user && user->IsBallOwner() && (ms == MATCH_STATE_KICKOFF || ms == MATCH_STATE_KICKOFF_GOAL) &&
            Status().nPlacementState >= PLACEMENT_READY) {
            if (kickOffFrom < 0) {
                kickOffFrom = frame;
                kickOffKicks = Status().pFootBall->m_nKickCount;
            }
            if (frame - kickOffFrom < 30) return;
            kickOffFrom = -1;
            const M3DXVector3 spot = Status().pFootBall->m_vPos;
            const int kicks = Status().pFootBall->m_nKickCount;
            EXPECT_EQ(kicks, kickOffKicks) << "the ball waited 30 frames for the user";
            finger.Start(frame, Tap(kB), 20, [&, user, kicks, spot](int t) {
                if (t == 0) {
                    EXPECT_EQ(Status().pFootBall->m_vPos, spot);
                }
                if (t == 20 && KickedBy(user, kicks, {FOOTBALL_PASS, FOOTBALL_PASS2, FOOTBALL_THROUGHPASS}))
                    seen.Mark("kick_off");
            });
            return;
        }
        // A placed restart of the user's (a free kick, a goal kick, a corner): a pass.
        if (CPlayer* taker = UserTaker()) {
            if (taker->m_StatePlacement.m_nTicks < 30) return;
            const int kicks = Status().pFootBall->m_nKickCount;
            finger.Start(frame, Tap(kB), 30, [&, taker, kicks](int t) {
                if (t == 30 && KickedBy(taker, kicks, {FOOTBALL_PASS, FOOTBALL_PASS2, FOOTBALL_THROUGHPASS}))
                    seen.Mark("restart_pass");
            });
            return;
        }
        if (!InPlay() || !user) return;

        // With the ball at his feet (a reception first settles): a tapped pass, then kicks charged on the
        // gauge while their button is held and struck when it is let go, in turn.
        if (user->IsBallOwner() && user->m_Status.nState == PLAYER_STATE_TRAP) return;
        if (user->IsBallOwner()) {
            struct Kick {
                Point button;
                int held;
                std::initializer_list<int> kinds;
                const char* moment;
            };
            static const Kick kKicks[] = {
                {kB, 2, {FOOTBALL_PASS, FOOTBALL_PASS2, FOOTBALL_THROUGHPASS}, "user_pass"},
                {kA, 8, {FOOTBALL_SHOOT, FOOTBALL_LOBSHOOT}, "gauge_shot"},
                {kB, 10, {FOOTBALL_THROUGHPASS, FOOTBALL_PASS, FOOTBALL_PASS2}, "gauge_pass"},
            };
            const Kick& kick = kKicks[seen.Has("user_pass") ? 1 + actions++ % 2 : 0];
            const int kicks = Status().pFootBall->m_nKickCount;
            auto powers = std::make_shared<std::vector<int>>();
            finger.Start(frame, Hold(kick.button, kick.held), 30, [&, user, kicks, powers](int t) {
                CActionPowerGuage* gauge = UserInput()->GetPowerGuage();
                const CFootBall* ball = Status().pFootBall;
                if (ball->m_nKickCount == kicks) {
                    if (gauge->IsCharging()) powers->push_back(gauge->GetResult().nPower);
                    if (t == 6 && kick.held > 2 && !seen.Has("gauge")) Shot("gauge");
                    return;
                }
                // A tackle or a bounce may come first; the kick is his in the window.
                if (!KickedBy(user, kicks, kick.kinds)) return;
                if (kick.held > 2) {
                    if (powers->size() < 3) return;  // a clearance from deep is ready at once
                    for (size_t i = 1; i < powers->size(); ++i) EXPECT_GT((*powers)[i], (*powers)[i - 1]);
                    seen.Mark("gauge");
                }
                seen.Mark(kick.moment);
                powers->clear();
            });
            return;
        }

        // Without the ball: the stick, pushed far (a sprint: without it a defender between the ball and
        // his goal keeps going at the ball), moves him the way it points, each way once.
        struct Way {
            int keys, dx, dz;
            const char* name;
        };
        static const Way kWays[] = {{host::STICK_RIGHT, 1, 0, "right"},
                                    {host::STICK_UP, 0, -1, "up"},
                                    {host::STICK_LEFT, -1, 0, "left"},
                                    {host::STICK_DOWN, 0, 1, "down"}};
        const Way way = kWays[stickTries++ % 4];
        if (seen.Has(std::string("stick_") + way.name)) return;
        auto from = std::make_shared<M3DXVector3>();
        auto steered = std::make_shared<bool>(true);
        // He turns first; the second half of the push shows where he runs. A ball coming his way takes
        // him over (he goes for it): that push proves nothing, and another is tried.
        finger.Start(frame, Stick(way.keys | host::STICK_FAR, 24), 0, [&, user, from, steered, way](int t) {
            if (t == 12) {
                *from = user->m_Status.vPos;
                if (!seen.Has(std::string("stick_") + way.name)) Shot(std::string("stick_") + way.name);
            }
            if (t >= 12 && user->m_Status.nCommand != PLAYER_COMMAND_INPUTHANDLE) *steered = false;
            if (t != 24 || UserPlayer() != user || !InPlay() || !*steered) return;
            const int dx = user->m_Status.vPos.x - from->x, dz = user->m_Status.vPos.z - from->z;
            const int along = dx * way.dx + dz * way.dz, across = std::abs(dx * way.dz) + std::abs(dz * way.dx);
            EXPECT_GT(2 * along, across) << way.name << ": moved " << dx << "," << dz;
            EXPECT_GT(along, 0) << way.name << ": moved " << dx << "," << dz;
            seen.Mark(std::string("stick_") + way.name);
        });
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    std::string got;
    for (const auto& [what, n] : seen.count) got += what + " " + std::to_string(n) + ", ";
    SCOPED_TRACE("seen: " + got);
    EXPECT_TRUE(done) << "not every moment came";
    for (const std::string& what : kMoments) EXPECT_TRUE(seen.Has(what)) << what;
}

// The title cannot reach a shoot-out yet (no match type it offers ends in one), so the run asks the
// game's own shoot-out-only match of Play: each taker of the user's waits for him past the computer's
// start, the stick aims, and the kick comes once A, held for the gauge, is let go.
TEST(PlayByTouch, TheUserTakesHisPenaltiesInAShootOut) {
    int penalties = 0, lastKick = -1;
    bool asked = false, over = false;
    Finger finger;
    kvtest::RunOptions o;
    o.frames = 5000;
    o.onFrame = [&](int frame) {
        finger.OnFrame(frame);
        CGame* g = Game();
        if (!g || finger.Busy(frame) || over) return;
        // The penalty game of the game modes, with the two teams offered.
        if (InMenus(CMenuFactory::MENU_NEW_MAIN)) g->GetTournament()->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
        if (!Match() && RoadTap(finger, frame, true)) {
            asked = true;
            return;
        }
        if (g->GetMenuFactory() && Menu() == CMenuFactory::MENU_REMATCH && !Running()) {
            over = true;
            host::RequestQuit();
            return;
        }
        CPlayer* taker = UserTaker();
        if (!taker || Status().nMatchState != MATCH_STATE_PENALTY || Status().nShootOutKick == lastKick) return;
        if (taker->m_StatePlacement.m_nTicks < CPlayerState_Placement::SHOOTOUT_START_TICKS + 10) return;
        lastKick = Status().nShootOutKick;
        EXPECT_EQ(Status().nPeriod, 5);
        EXPECT_EQ(taker->m_pInput, UserInput());
        const int kicks = Status().pFootBall->m_nKickCount;
        Gesture aim = Stick(penalties % 2 ? host::STICK_UP : host::STICK_DOWN, 6);
        for (Input& in : Hold(kA, 8)) aim.push_back({in.kind, in.after + 8, in.at, 0});
        if (penalties == 0) Shot("penalty");
        auto struck = std::make_shared<bool>(false);
        finger.Start(frame, aim, 120, [&, taker, kicks, struck](int t) {
            if (t == 8) {
                EXPECT_EQ(Status().pFootBall->m_nKickCount, kicks) << "the taker waits for A";
            }
            if (!*struck && KickedBy(taker, kicks, {FOOTBALL_SHOOT, FOOTBALL_LOBSHOOT})) {
                *struck = true;
                ++penalties;
            }
        });
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_GE(penalties, 3) << "the user's kicks of the shoot-out";
    EXPECT_TRUE(over) << "the shoot-out ended";
}
