// A whole match of the sample content recorded into the ring, its replays played as the match shows
// them: every image taken from it, and every highlight it leaves, passes the check an image from
// outside must pass, against the real animation sets.
#include <gtest/gtest.h>
#include <memory>
#include "../scene/SceneFixture.h"
#include "game/ai/InputManager.h"

namespace {

TEST(RecordedMatch, EveryImageOfOurOwnPassesTheCheck) {
    scenetest::ContentGame content;
    ASSERT_TRUE(content.ok);
    CAIManager ai;
    while (ai.InitializeAIManagerByStep(nullptr) != 0) {
    }
    CAnimationManager& anim = *ai.m_pAnimationManager;
    ASSERT_TRUE(anim.Initialize(nullptr));
    CDevice& device = *ai.GetDevice();
    _NewMatchInfo& info = device.m_NewMatchInfo;
    info.nTeamID[0] = 3, info.nTeamID[1] = 8;
    info.nTimeType = 0;
    info.bAutoLineUp[0] = info.bAutoLineUp[1] = 1;
    ai.m_pInputManager->GetInput(0)->m_nTeam = -1;
    device.SetWatchMatch(1);
    device.NewMatch(0, 0);
    anim.ChooseKeeperKits();
    anim.StartNewReplayRecord();
    anim.ResetHighlights();

    CTeamManager& tm = *ai.GetTeamManager();
    const _TeamShareStatus& ss = tm.m_ShareStatus;
    auto image = std::make_unique<_ReplayInHalfMatch>();
    int checked = 0, replays = 0, replayFrames = 0;
    bool ended = false;
    for (int update = 1; update <= 60000 && !ended; ++update) {
        if (ai.IsReplaying()) {
            ++replayFrames;
            ai.ForwardReplay();
        } else {
            ai.Update();
            replays += ai.IsReplaying();
        }
        // The breaks as the match state takes them, without their highlights.
        if (ss.nMatchState == MATCH_STATE_HIGHLIGHTS) {
            tm.SetMatchState(MATCH_STATE_PERIOD_OVER, &tm.m_Team[0], 0, 0);
        } else if (ss.nMatchState == MATCH_STATE_PERIOD_OVER) {
            ended = tm.CanEndMatch();
            if (!ended) tm.StartNextPeriod();
        }
        if (update % 150) continue;
        anim.SaveReplayInfo(image.get(), false);
        const char* fault = anim.CheckReplayImage(*image);
        ASSERT_EQ(fault, nullptr) << fault << " at update " << update << ", match state " << int(ss.nMatchState);
        ++checked;
    }
    EXPECT_TRUE(ended);
    EXPECT_GT(checked, 50);
    EXPECT_GT(replays, 0);
    EXPECT_GT(replayFrames, 10 * replays);  // replays run on, not ending on their first frame
    ASSERT_GT(anim.GetHighlightCount(), 0);
    for (int i = 0; i < anim.GetHighlightCount(); ++i) EXPECT_EQ(anim.CheckReplayImage(*anim.GetHighlight(i)), nullptr);
    anim.ReleaseAnimationInfo();
}

}  // namespace
