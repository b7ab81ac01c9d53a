/*
 * Checks how players who stand too close are pushed apart, and how contact slows the ball's owner
 * and his rival. Each test places a few players by hand, has the grid cells worked out and runs
 * one shove over both sides, then reads positions and contact fields. The cells must be up to date
 * before the shove, because they decide who is paired. Overlapping pairs here end 1400 apart, and
 * strength decides how that movement is shared.
 */
#include <gtest/gtest.h>
#include "../referee/RefereeFixture.h"
#include "game/ai/Player.h"
#include "game/ai/PlayerShove.h"

namespace {

// Every player off the pitch but those a test places; equal strength for all.
class Shove : public ::testing::Test {
protected:
    void SetUp() override {
        m.Play();
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
                CPlayer* p = m.side(s).GetPlayer(i);
                p->SetAvailable(0);
                p->m_pAbility[1] = 60;
                // Everybody starts from a plain wait, since some states, such as a keeper's save,
                // keep a player out of the shove.
                p->m_Status.nState = PLAYER_STATE_WAIT;
            }
    }
    CPlayer* Place(int side, int slot, int x, int z) {
        CPlayer* p = m.side(side).GetPlayer(slot);
        p->SetAvailable(1);
        p->m_Status.vPos = p->m_Status.vPrevPos = M3DXVector3(x, 0, z);
        return p;
    }
    void ShoveAll() {
        m.side(0).CalGridCoordinates();
        m.side(1).CalGridCoordinates();
        m.ai.m_pPlayerShove->ShoveAll();
    }
    kvtest::RefereeMatch m;
};

}  // namespace

TEST_F(Shove, EqualTeamMatesMoveApartEqually) {
    CPlayer* a = Place(0, 3, 10000, 0);
    CPlayer* b = Place(0, 4, 11000, 0);
    ShoveAll();
    // They are 1000 apart and need 400 more; with 60 against 60 each takes 400 x 60 / 120 = 200.
    EXPECT_EQ(a->m_Status.vPos, M3DXVector3(9800, 0, 0));
    EXPECT_EQ(b->m_Status.vPos, M3DXVector3(11200, 0, 0));
    EXPECT_EQ(a->m_Status.pContactPlayer, b);
    EXPECT_EQ(a->m_Status.bContact, 0);  // team-mates are not in body contact
}

TEST_F(Shove, TheStrongerPushesTheWeakerFurther) {
    CPlayer* a = Place(0, 3, 0, 0);
    CPlayer* b = Place(1, 4, 0, 1000);
    a->m_pAbility[1] = 90;
    b->m_pAbility[1] = 30;
    ShoveAll();
    // Side 1 comes second: the side-0 player already entered is a, and he moves by 400 x 30 / 120.
    EXPECT_EQ(a->m_Status.vPos, M3DXVector3(0, 0, -100));
    // The weaker man takes the share of the other's strength: 400 x 90 / 120 = 300.
    EXPECT_EQ(b->m_Status.vPos, M3DXVector3(0, 0, 1300));
    EXPECT_EQ(a->m_Status.bContact, 2);
    EXPECT_EQ(b->m_Status.bContact, 2);
}

TEST_F(Shove, AKeeperInHisAreaIsNotMoved) {
    // Side 1 defends the +x end; its keeper is paired while he is entered.
    CPlayer* keeper = Place(1, 0, 120000, 0);
    CPlayer* striker = Place(0, 9, 120500, 0);
    ShoveAll();
    EXPECT_EQ(keeper->m_Status.vPos, M3DXVector3(120000, 0, 0));
    // The keeper takes no share, so the striker moves the whole 1400 - 500 = 900.
    EXPECT_EQ(striker->m_Status.vPos, M3DXVector3(121400, 0, 0));
}

TEST_F(Shove, PlayersThreeCellsApartAreNotPaired) {
    CPlayer* a = Place(0, 3, 0, 0);
    CPlayer* b = Place(0, 4, 1000, 0);
    m.side(0).CalGridCoordinates();
    // The cell is overwritten after the grid is worked out, which is why the ShoveAll helper is
    // not used: it would compute the cell again. At 1000 apart the two would otherwise be pushed.
    b->m_Status.nGridX = static_cast<int8_t>(a->m_Status.nGridX + 3);
    m.ai.m_pPlayerShove->ShoveAll();
    EXPECT_EQ(a->m_Status.vPos, M3DXVector3(0, 0, 0));
    EXPECT_EQ(b->m_Status.vPos, M3DXVector3(1000, 0, 0));
    EXPECT_EQ(a->m_Status.pContactPlayer, nullptr);
}

TEST_F(Shove, APlayerInASaveIsSkipped) {
    CPlayer* keeper = Place(1, 0, 0, 0);
    CPlayer* other = Place(0, 5, 500, 0);
    // The other man stays put as well, though only 500 away: the whole pair is left out.
    keeper->m_Status.nState = PLAYER_STATE_GK_SAVE;
    ShoveAll();
    EXPECT_EQ(keeper->m_Status.vPos, M3DXVector3(0, 0, 0));
    EXPECT_EQ(other->m_Status.vPos, M3DXVector3(500, 0, 0));
}

TEST_F(Shove, TheOwnerAndHisRivalAreSlowedByStrength) {
    CPlayer* owner = Place(0, 8, 0, 0);
    CPlayer* rival = Place(1, 6, 1800, 0);
    owner->GetBall();
    owner->m_Status.nTargetSpeed = 700;
    rival->m_Status.nTargetSpeed = 700;
    // The ball distances are set by hand, as nothing in this test works them out.
    owner->m_Status.nBallDist = 100;
    rival->m_Status.nBallDist = 1900;
    for (CPlayer* p : {owner, rival}) {
        p->m_pAbility[11] = 60;  // ability 11
        p->m_pAbility[13] = 60;  // ability 13
        p->m_pAbility[5] = 30;   // ability 5
    }
    ShoveAll();
    // Pushing values 180 for the owner nearer the ball, 150 for the rival.
    EXPECT_EQ(owner->m_Status.nContactSpeed, 701 * (30 * 10 / 294 + 90) / 100);
    // Integer division drops the fraction toward zero: 300 / 294 is 1 and -300 / 294 is -1. The
    // owner gets 701 x 91 / 100 = 637, the rival 701 x 89 / 100 = 623.
    EXPECT_EQ(rival->m_Status.nContactSpeed, 701 * (-30 * 10 / 294 + 90) / 100);
    // The factor is a share of 256: 637 x 256 / 700 = 232.
    EXPECT_EQ(owner->m_Status.nSpeedFactor, owner->m_Status.nContactSpeed * 256 / 700);
    EXPECT_EQ(owner->m_Status.bContact, 2);
    // 1800 apart: in contact but not overlapping.
    EXPECT_EQ(rival->m_Status.vPos, M3DXVector3(1800, 0, 0));
}
