// The card scene: the carded player walks away from the spot and the card is shown for 180 updates.
#include <gtest/gtest.h>
#include "../referee/RefereeFixture.h"
#include "game/ai/pools/PlacementCard.h"

namespace {

TEST(CardScene, CardedPlayerWalksAwayAndTheSceneEndsAfter180Updates) {
    struct Case {
        const char* name;
        int red;
        bool comment;
    } cases[] = {{"a yellow card", 0, false}, {"a red card", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::RefereeMatch m;
        CTeamManager& tm = *m.teams();
        m.Play();
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        CTeam& fouling = m.side(0);
        // Slot 4 and the red flag are all the scene is told about the card; they must be set
        // before the match state changes. The state is given side 1, although the carded player
        // belongs to side 0.
        fouling.m_nLastCardSlot = 4;
        fouling.m_bLastCardRed = c.red;
        CPlayer* carded = fouling.GetPlayer(4);
        carded->m_Status.nDirection = 4;  // toward +x
        // A copy taken before the layout, so that the walk of 5,120 along x is measured from where
        // he stood.
        M3DXVector3 from = carded->m_Status.vPos;
        tm.SetMatchState(MATCH_STATE_CARD, &m.side(1), 20000, 0);
        tm.SetPlacementState(PLACEMENT_PREPARE);
        EXPECT_EQ(carded->m_Status.vDest.x, from.x + 5120);
        EXPECT_EQ(carded->m_Status.vDest.z, from.z);
        auto* card = static_cast<CPlacementCard*>(fouling.GetPool(AI_POOL_CARD));
        // Starting at 1 makes this 179 updates, one short of the end; the single update further
        // down is the 180th.
        for (int i = 1; i < CPlacementCard::SHOW_UPDATES; ++i) card->Update();
        EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_PREPARE);
        // A new script just before the last update ties the planned draw to the scene's end and
        // not to the layout.
        kvtest::ScriptedRandom end;
        if (c.comment) end.Plan(0, 1, 1);  // commentary 101 or 102
        end.AllowMore();
        card->Update();
        EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_SCENE_END);
    }
}

}  // namespace
