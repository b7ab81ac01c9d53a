// The service's screen host inside the running game: entered from the title, its stack (deferred
// pops, the nineteen screens it holds), the keep-alive failures that end in the disconnect screen, and
// chat invitations that wait for a screen that is not busy.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include "HeadlessGame.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "ServiceRun.h"
#include "game/Game.h"

namespace {

// A screen of the test's own: counts its deletion, may be busy, pops itself when clicked.
struct Probe : QMLiveState {
    // The counter belongs to the test and is declared before InService runs, so it outlives the
    // screen and can be read after the host has deleted the probe.
    Probe(QMLiveStateHandler* host, int* deleted) : QMLiveState(host, false), m_pDeleted(deleted) {}
    ~Probe() override { ++*m_pDeleted; }
    // Pops the screen from inside its own handler and then still writes a member. That is valid
    // because the host puts off the deletion; a host that deleted in PopQMLiveState would make the
    // next line write to freed memory.
    void OnMenuItemClicked(int id) override {
        GetHost()->PopQMLiveState(false);
        clicked = id;  // still ours until the handler returns
    }
    void SwitchState() override { ++switches; }
    int State() override { return 5; }
    // The host asks this before it shows a waiting invitation, so a test can hold one back by
    // setting busy.
    bool IsProcess() override { return busy; }
    int* m_pDeleted;
    int clicked = -1, switches = 0;
    bool busy = false;
};

// Runs the game into the service and calls steps[f] before frame f (counted from the service's
// first frame) while the service is there; returns the frame where it was gone, -1 if never.
int InService(const std::map<int, std::function<void(CQMLive&)>>& steps, int frames = 40) {
    kvtest::RunOptions o = kvtest::ServiceRunOptions(frames);
    // Both stay -1 until they happen: first is the frame with a current screen, gone is counted
    // from first.
    int first = -1, gone = -1;
    o.onFrame = [&](int frame) {
        // A host without a current screen does not count yet, so a step at frame 1 already finds
        // the login screen on the stack.
        if (first < 0 && g_pQMLiveInstance && g_pQMLiveInstance->GetCurState()) first = frame;
        if (first < 0 || gone >= 0) return;
        if (!g_pQMLiveInstance) {
            gone = frame - first;
            return;
        }
        // Steps are found by their exact offset: with first = 120, steps[3] runs before frame 123.
        auto it = steps.find(frame - first);
        if (it != steps.end()) it->second(*g_pQMLiveInstance);
    };
    kvtest::RunGame(o);
    EXPECT_GE(first, 0) << "the title's Online button did not enter the service";
    return gone;
}

// The pop takes effect on the stack at once, so the login screen is current straight away, while
// the deletion waits: the counter is still 0 after the handler and 1 two frames later.
TEST(ServiceHost, AScreenThatPopsItselfLivesUntilTheNextFrame) {
    int deleted = 0;
    Probe* probe = nullptr;
    InService({{1,
                [&](CQMLive& live) {
                    probe = new Probe(&live, &deleted);
                    ASSERT_TRUE(live.PushQMLiveState(probe));
                    probe->OnMenuItemClicked(9);
                    EXPECT_EQ(probe->clicked, 9);
                    EXPECT_EQ(deleted, 0);
                    EXPECT_EQ(live.GetCurState()->State(), QMLiveState::STATE_LOGIN);
                }},
               {3, [&](CQMLive&) { EXPECT_EQ(deleted, 1); }}});
}

// The login screen is number 1 and eighteen probes fill places 2 to 19. The refused twentieth is
// deleted at once, which gives 1. The eighteen popped probes follow later, so the counter ends at
// 1 + 18 = 19.
TEST(ServiceHost, NineteenScreensFitAndTheTwentiethIsRefused) {
    int deleted = 0;
    InService({{1,
                [&](CQMLive& live) {
                    ASSERT_EQ(live.GetStackTop(), 1);  // the login screen
                    for (int i = 2; i <= 19; ++i) ASSERT_TRUE(live.PushQMLiveState(new Probe(&live, &deleted))) << i;
                    // Kept to show that a refused push leaves the current screen as it was, not
                    // just the height of the stack.
                    QMLiveState* top = live.GetCurState();
                    EXPECT_FALSE(live.PushQMLiveState(new Probe(&live, &deleted)));
                    EXPECT_EQ(deleted, 1) << "the refused screen is the host's to delete";
                    EXPECT_EQ(live.GetStackTop(), 19);
                    EXPECT_EQ(live.GetCurState(), top);
                    // Eighteen pops in one frame, so the host must be able to hold that many
                    // deferred deletions together.
                    for (int i = 2; i <= 19; ++i) EXPECT_TRUE(live.PopQMLiveState(false));
                    EXPECT_EQ(live.GetCurState()->State(), QMLiveState::STATE_LOGIN);
                }},
               {3, [&](CQMLive&) { EXPECT_EQ(deleted, 19); }}});
}

// The first pop empties the stack, so the second has nothing to remove and returns false. The
// service itself goes a frame or two after the step at frame 1, hence 2 to 3; the lower bound also
// catches -1, a service that never went.
TEST(ServiceHost, PoppingTheLoginScreenLeavesTheService) {
    const int gone = InService({{1, [&](CQMLive& live) {
                                     EXPECT_TRUE(live.PopQMLiveState(false));
                                     EXPECT_FALSE(live.PopQMLiveState(false));
                                 }}});
    EXPECT_GE(gone, 2);
    EXPECT_LE(gone, 3);
}

TEST(ServiceHost, ThreeKeepAliveFailuresGiveOneDisconnectScreen) {
    int deleted = 0;
    Probe* probe = nullptr;
    InService({{1,
                [&](CQMLive& live) {
                    // The counter is static and survives from one visit to the next, so the test
                    // sets it to zero before it starts and again at its end.
                    QMLiveState::m_iKeepFailedCount = 0;
                    // Not counted on the login screen.
                    live.GetCurState()->OnRequestFailure(QMLiveState::REQUEST_KEEP_ALIVE, 0);
                    EXPECT_EQ(QMLiveState::m_iKeepFailedCount, 0);
                    probe = new Probe(&live, &deleted);
                    live.PushQMLiveState(probe);
                    probe->OnRequestFailure(81, 47);  // another request's failure is the screen's own
                    // Two kinds of failure count: a failed keep-alive request with any code, here
                    // 0, and a network error of another request. With 81/47 ignored, these two
                    // calls bring the counter to 2, one short of the disconnect screen.
                    probe->OnRequestFailure(QMLiveState::REQUEST_KEEP_ALIVE, 0);
                    probe->OnRequestFailure(0, QMLiveState::CODE_NETWORK_ERROR);
                    EXPECT_EQ(QMLiveState::m_iKeepFailedCount, 2);
                    EXPECT_EQ(live.GetPendingDisconnect(), nullptr);
                    probe->OnRequestFailure(QMLiveState::REQUEST_KEEP_ALIVE, 0);
                    // A fourth failure while the disconnect screen is already pending must not add
                    // another. The stack height of 3 in the next step (login, probe, disconnect)
                    // shows that there is one.
                    probe->OnRequestFailure(QMLiveState::REQUEST_KEEP_ALIVE, 0);
                    EXPECT_NE(live.GetPendingDisconnect(), nullptr);
                }},
               {2,
                [&](CQMLive& live) {
                    EXPECT_EQ(live.GetCurState()->State(), QMLiveState::STATE_DISCONNECT);
                    EXPECT_EQ(live.GetStackTop(), 3);
                    // Set by hand, because nobody logged in here; without it the check for a
                    // logged-out state below would pass whatever the touch did.
                    QMLiveState::m_qm_login->SetLoggedIn(true);
                    // A held finger is answered with 1 but does not close the screen; the press
                    // below does.
                    EXPECT_EQ(live.GetCurState()->HandleEvent({0, _event::STATE_HELD, 10, 10}), 1);
                    EXPECT_EQ(live.GetCurState()->State(), QMLiveState::STATE_DISCONNECT);
                    // The press goes back to the login screen, past the probe in between, and logs
                    // out. The probe is therefore deleted with the disconnect screen, which the
                    // step at frame 4 sees as deleted = 1 and a height of 1.
                    live.GetCurState()->HandleEvent({1, _event::STATE_PRESSED, 10, 10});
                    EXPECT_EQ(live.GetCurState()->State(), QMLiveState::STATE_LOGIN);
                    EXPECT_FALSE(QMLiveState::m_qm_login->IsLoggedIn());
                }},
               {4, [&](CQMLive& live) {
                    EXPECT_EQ(deleted, 1);
                    EXPECT_EQ(live.GetStackTop(), 1);
                    QMLiveState::m_iKeepFailedCount = 0;
                }}});
}

TEST(ServiceHost, ALostChatGivesTheDisconnectScreenAtOnce) {
    int deleted = 0;
    InService({{1,
                [&](CQMLive& live) {
                    QMLiveState::m_iKeepFailedCount = 0;
                    live.GetCurState()->OnChatDisconnect(1);  // the login screen has its own answer
                    EXPECT_EQ(live.GetPendingDisconnect(), nullptr);
                    // Set to zero again so that the second half does not depend on what the login
                    // screen's handler left in the counter.
                    QMLiveState::m_iKeepFailedCount = 0;
                    Probe* probe = new Probe(&live, &deleted);
                    live.PushQMLiveState(probe);
                    // One lost chat is enough here, unlike keep-alive requests, where the third
                    // failure decides.
                    probe->OnChatDisconnect(1);
                    EXPECT_NE(live.GetPendingDisconnect(), nullptr);
                }},
               {2, [&](CQMLive& live) {
                    EXPECT_EQ(live.GetCurState()->State(), QMLiveState::STATE_DISCONNECT);
                    live.GetCurState()->HandleEvent({1, _event::STATE_PRESSED, 10, 10});
                    QMLiveState::m_iKeepFailedCount = 0;
                }}});
}

TEST(ServiceHost, AnInvitationWaitsWhileBusyAndIsDroppedOnTheLoginScreen) {
    int deleted = 0;
    Probe* probe = nullptr;
    InService({{1,
                [&](CQMLive& live) {
                    live.GetCurState()->OnChatRoomInvitation("r@conference.kavrin.localhost", "bob", "", "");
                    EXPECT_EQ(live.GetInvitation(), nullptr);
                    probe = new Probe(&live, &deleted);
                    probe->busy = true;
                    live.PushQMLiveState(probe);
                    probe->OnChatRoomInvitation("r@conference.kavrin.localhost", "bob", "a match?", "");
                    EXPECT_NE(live.GetInvitation(), nullptr);
                }},
               {3,
                [&](CQMLive& live) {
                    // Two frames have passed since the invitation came, so the host had its chance
                    // to show it and held it back.
                    EXPECT_EQ(live.GetCurState(), probe) << "shown over a busy screen";
                    probe->busy = false;
                }},
               {5, [&](CQMLive& live) {
                    // An ASSERT, because the two pops below rely on this order: the invitation on
                    // top, the probe under it.
                    ASSERT_EQ(live.GetCurState()->State(), QMLiveState::STATE_CHAT_INVITATION);
                    live.PopQMLiveState(false);
                    live.PopQMLiveState(false);
                }}});
}

TEST(ServiceTables, CountriesAndErrorTexts) {
    EXPECT_EQ(QMLiveState::CountryToIndex("US"), 1);
    EXPECT_EQ(QMLiveState::CountryToIndex("VE"), 83);
    EXPECT_EQ(QMLiveState::CountryToIndex("DE"), 24);
    // An unknown code and a null pointer both give index 1, the same as "US", so a caller cannot
    // tell a fallback from a real match.
    EXPECT_EQ(QMLiveState::CountryToIndex("XX"), 1);
    EXPECT_EQ(QMLiveState::CountryToIndex(nullptr), 1);
    EXPECT_STREQ(QMLiveState::IndexToCountry(83), "VE");
    // Indexes run from 1 to 83; the values just outside, 0 and 84, give an empty string and not a
    // null pointer.
    EXPECT_STREQ(QMLiveState::IndexToCountry(84), "");
    EXPECT_STREQ(QMLiveState::IndexToCountry(0), "");
    // Letters, digits and the underscore pass, and so does an empty text. A form that needs a
    // value must check for emptiness separately.
    for (const char* ok : {"", "alice_1", "Z9"}) EXPECT_TRUE(QMLiveState::CheckInput(ok)) << ok;
    for (const char* bad : {"a b", "a-b", "ä", "a.b"}) EXPECT_FALSE(QMLiveState::CheckInput(bad)) << bad;
    EXPECT_TRUE(QMLiveState::CheckEmail("a@b.c"));
    EXPECT_FALSE(QMLiveState::CheckEmail("a @b.c"));
    EXPECT_EQ(getLangIndexFromServer("DE"), 2);
    EXPECT_EQ(getLangIndexFromServer("ES"), 5);
    // The fallback for an unknown language is 0, not 1 as for countries.
    EXPECT_EQ(getLangIndexFromServer("XX"), 0);
}

}  // namespace
