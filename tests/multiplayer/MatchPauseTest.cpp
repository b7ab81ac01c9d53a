// The pause of a session's match on one device: when its pause menu waits for the other device, when
// the match stands still for the other's pause, the countdown before a pause, the waiting screen,
// and the end of this side's pause told to the session. Both devices together: scripts/mp-match.sh.
#include <algorithm>
#include "../display/DisplayFixture.h"
#include "MPTestSupport.h"

using namespace kvtest;

namespace {

// One device's manager as the game makes it, as peer 0 (the host) or 1.
struct Device : CGame::CMyMultiPlayerManager3 {
    // The id alone decides the role: 0 also sets the host flag, and any other id leaves the device
    // a guest.
    explicit Device(int aid) {
        m_nMyAID = aid;
        m_bIsHost = aid == 0;
    }
    using CMultiPlayerManager3::m_nPendingPause;
};

// Both managers share the one match m, so a test plays one device at a time: the one it stores in
// game.m_pMultiPlayerManager. With that pointer null the match is outside a session.
class MatchPause : public DisplayFixture {
protected:
    MatchPause() { host.SetupAIManager(&m.ai), guest.SetupAIManager(&m.ai); }
    // The manager pointer is cleared because host and guest are destroyed before the base fixture,
    // and the static network mode because it would carry over into the next test.
    ~MatchPause() override {
        game.m_pMultiPlayerManager = nullptr;
        CGameNetwork::m_iNetworkMode = 0;
        m.ai.SetPaused(0, 0);
    }
    // The recorder is cleared first, so the log holds only what this one call drew.
    std::vector<std::string> Drawn() {
        rec.Clear();
        state->RenderPauseButton();
        return rec.Log();
    }

    // Declared ahead of the two devices, so the link is built before them and destroyed after
    // them.
    mptest::LoopbackLink link;
    Device host{0}, guest{1};
};

// In these rows a guest waits while its request is pending, the countdown is 0, no result has come
// and the match is not already paused in its own name. A host waits only in network mode 3; in
// mode 0 it never does.
TEST_F(MatchPause, WhoWaitsAndWhoSeesTheOtherSidesPause) {
    struct Case {
        const char* what;
        bool onHost;
        int networkMode;
        int pending, countdown;  // the match state's request
        int paused, pauser;      // the match's
        int mpState;
        bool waits, otherPaused;
    } cases[] = {
        {"a guest's request not answered yet", false, 0, 1, 0, 0, 0, MPM3_STATE_PLAYING, true, false},
        {"a guest's request granted", false, 0, 1, 0, 1, 1, MPM3_STATE_SUB_MAIN, false, false},
        {"a guest's request while the host's pause holds", false, 0, 1, 0, 1, 0, MPM3_STATE_SUB_MAIN, true, true},
        {"a guest's request still counting down", false, 0, 1, 5, 0, 0, MPM3_STATE_PLAYING, false, false},
        {"a guest's request once the result has come", false, 0, 1, 0, 0, 0, MPM3_STATE_RESULT, false, false},
        {"a guest paused by the host", false, 0, 0, 0, 1, 0, MPM3_STATE_SUB_MAIN, false, true},
        {"a host's own pause", true, 0, 1, 0, 1, 0, MPM3_STATE_SUB_MAIN, false, false},
        {"a host paused by its guest", true, 0, 0, 0, 1, 1, MPM3_STATE_SUB_MAIN, false, true},
        {"a host's request while its guest's pause holds", true, 0, 1, 0, 1, 1, MPM3_STATE_SUB_MAIN, false, true},
        {"a lobby host's request not answered yet", true, 3, 1, 0, 0, 0, MPM3_STATE_PLAYING, true, false},
        {"a lobby host's pause granted", true, 3, 1, 0, 1, 0, MPM3_STATE_SUB_MAIN, false, false},
        {"a pauser left from an earlier pause", false, 0, 1, 0, 0, 1, MPM3_STATE_PLAYING, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device* mp = c.onHost ? &host : &guest;
        // Each row sets every input anew, so no row depends on the one before it.
        game.m_pMultiPlayerManager = mp;
        mp->m_nState = c.mpState;
        CGameNetwork::m_iNetworkMode = c.networkMode;
        state->m_bMPPausePending = uint8_t(c.pending);
        state->m_nMPPauseCountdown = c.countdown;
        // The pauser is a peer id and counts only while paused is 1. Pauser 1 is the guest itself
        // in the second row, but the other device in the row of a host paused by its guest.
        m.ai.SetPaused(uint8_t(c.paused), c.pauser);
        EXPECT_EQ(state->WaitsForPauseAnswer(), c.waits);
        EXPECT_EQ(state->IsPausedByOtherDevice(), c.otherPaused);
    }
    // Outside a session neither.
    game.m_pMultiPlayerManager = nullptr;
    // A pending request and a pause by peer 1 are left standing on purpose: without a manager
    // neither may count.
    state->m_bMPPausePending = 1;
    m.ai.SetPaused(1, 1);
    EXPECT_FALSE(state->WaitsForPauseAnswer());
    EXPECT_FALSE(state->IsPausedByOtherDevice());
}

TEST_F(MatchPause, ThePauseButtonGivesWayToTheSecondsBeforeASessionsPause) {
    EXPECT_EQ(Drawn(), std::vector<std::string>{"pause 17 7,7"}) << "alone";
    state->m_bMPPausePending = 1;
    EXPECT_EQ(Drawn(), std::vector<std::string>{"pause 17 7,7"}) << "a request counts only in a session";
    game.m_pMultiPlayerManager = &guest;
    struct {
        int countdown;
        const char* seconds;
    } shown[] = {{135, "'9'"}, {134, "'8'"}, {15, "'1'"}, {14, "'0'"}};
    // The digit is the countdown divided by 15, rounded down: 135 gives 9, 134 already gives 8, 15
    // gives 1 and 14 gives 0.
    for (const auto& s : shown) {
        state->m_nMPPauseCountdown = s.countdown;
        const std::vector<std::string> log = Drawn();
        // Searching backwards from position 0 matches only at the start of the entry, so the text
        // and digit are checked but not where they are drawn.
        const bool number = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.rfind(std::string("t2 ") + s.seconds, 0) == 0;
        });
        EXPECT_TRUE(number) << s.countdown;
        EXPECT_EQ(std::count(log.begin(), log.end(), "pause 17 7,7"), 0) << s.countdown;
    }
}

TEST_F(MatchPause, TheWaitDarkensTheWholeScreen) {
    game.m_pMultiPlayerManager = &guest;
    m.ai.SetPaused(1, 0);
    rec.Clear();
    state->RenderMPWait();
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_FALSE(rec.fills.empty());
    EXPECT_EQ(rec.fills[0], "fill 0,0 480x320 #80000000");
}

TEST_F(MatchPause, ResumingTellsTheSessionAndFreesTheButton) {
    game.m_pMultiPlayerManager = &guest;
    state->m_bMPPausePending = 1;
    state->EndPauseOfPeers();
    EXPECT_EQ(state->m_bMPPausePending, 0) << "the next press counts again";
    EXPECT_EQ(guest.m_nPendingPause, 1) << "a resume asked of the host";
    // Alone nothing is told.
    game.m_pMultiPlayerManager = nullptr;
    // The request is raised again, since the call above cleared it. The flag must drop without a
    // session too.
    state->m_bMPPausePending = 1;
    state->EndPauseOfPeers();
    EXPECT_EQ(state->m_bMPPausePending, 0);
}

}  // namespace
