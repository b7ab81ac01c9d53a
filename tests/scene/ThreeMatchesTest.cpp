// Three matches loaded in a row, with different teams and stadiums, as the match state loads and
// releases them: the models are bound afresh each time (the bindings do not grow), the same teams
// look the same, and (run under the leak checker by the sanitizer build) nothing is left behind.
#include <gtest/gtest.h>
#include "GLTestSurface.h"
#include "SceneFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXSkinMesh.h"

namespace {

class ThreeMatches : public scenetest::ContentScene {};

TEST_F(ThreeMatches, LoadedInARowBindAfreshAndDressTheSameTeamsAlike) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    ASSERT_TRUE(content.ok);
    struct Match {
        int home, away, stadium;
    };
    const Match matches[3] = {{3, 7, 2}, {40, 120, 8}, {3, 7, 11}};
    std::vector<std::vector<uint8_t>> pictures;
    for (const Match& match : matches) {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        _NewMatchInfo& info = m.device()->m_NewMatchInfo;
        info.nTeamID[0] = static_cast<uint16_t>(match.home);
        info.nTeamID[1] = static_cast<uint16_t>(match.away);
        info.nStadium = static_cast<uint16_t>(match.stadium);
        info.nUnset0 = 1, info.nUnset1 = 4;
        m.device()->NewMatch(AI_TYPE_ALL_PLAYERS, 0);
        device.SetMatchStadium(match.stadium);
        ASSERT_EQ(anim()->Initialize(&device), 1);
        EXPECT_EQ(Load(), 7 + 20);

        // Both models bound, each in its own place, nothing in the third.
        CM3DXAnimationController* sets = anim()->GetAnimationController();
        EXPECT_EQ(sets->m_nBindingSlot, 2);
        CM3DXAnimationSet* run = sets->GetAnimationSet(2);
        ASSERT_NE(run, nullptr);
        for (int i = 0; i < run->GetNumInterpolators(); ++i) {
            CM3DXKeyFrameInterpolator_Matrix* track = run->GetInterpolatorByIndex(i);
            for (int k = 0; k < 2; ++k) {
                M3DXFrame* f = M3DXFrameFind(anim()->m_pPlayerMesh[k]->m_pRoot, track->GetName());
                EXPECT_EQ(track->m_pTargets[k], f ? &f->m_Local : nullptr) << track->GetName();
            }
            EXPECT_EQ(track->m_pTargets[2], nullptr);
        }

        // The same pose for everyone, facing the camera, in two rows.
        int n = 0;
        for (CTeam& t : m.teams()->m_Team)
            for (CPlayer& p : t.m_Players) {
                p.SetBehavior(0);
                p.m_Anim.nClock = 0;
                p.m_Anim.nRenderFacing = 0x8000;
                p.m_Anim.vRenderPos = M3DXVector3(-1100 + (n % 11) * 220, 0, n < 11 ? -300 : 300);
                ++n;
            }
        m.ball()->m_vRenderPos = M3DXVector3(0, 0, 600);
        Frame(M3DXVector3(0, 700, 3300), M3DXVector3(0, 100, 0));
        ASSERT_TRUE(s.Read());
        std::vector<uint8_t> frame;
        ASSERT_TRUE(host::ReadFrame(frame));
        pictures.push_back(frame);
        anim()->ReleaseMeshAndTex();
        anim()->ReleaseAnimationInfo();
        EXPECT_EQ(anim()->m_pPlayerMesh[0], nullptr);
        EXPECT_EQ(anim()->m_pKitTexture[0], nullptr);
    }
    ASSERT_TRUE(s.WritePng(kvtest::OutDir() + "/scene_three_matches_last.png"));
    EXPECT_TRUE(pictures[0] == pictures[2]) << "the same teams in the same poses look the same";
}

}  // namespace
