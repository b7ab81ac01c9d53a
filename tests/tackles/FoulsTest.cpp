// The referee's decision on a foul, the injury roll, the falls of a tackled owner and the foul drawn
// from a fall.
#include <gtest/gtest.h>
#include "TacklesFixture.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"

namespace {

// A fouler on side 0 and a victim on side 1, with helpers that bring the same match back to a
// known state between the rows of a table.
class Fouls : public kvtest::Tackles {
protected:
    void SetUp() override {
        Tackles::SetUp();
        fouler = Put(0, 4, -100000, 0, 12);
        victim = Put(1, 9, -100000, 3000, 4);
    }
    // The victim where the foul happens: inside side 0's own area or in midfield.
    void VictimAt(bool inArea) { victim->m_Status.vPos = M3DXVector3(inArea ? -110000 : -20000, 0, 3000); }
    // Puts the match back in play and wipes both teams' cards, injuries and foul counts, the
    // shared foul fields and the victim's injury. The checks count from zero (m_nFouls must be 1
    // after each foul of the first table), so a row that skipped this would see the leftovers of
    // the one before. The victim's place is not reset; VictimAt sets it.
    void Reset() {
        m.Play();
        for (CTeam& t : m.teams()->m_Team) {
            for (auto& c : t.m_Cards) c = {};
            for (int& i : t.m_nInjury) i = 0;
            t.m_nYellowCards = t.m_nRedCards = t.m_nFouls = 0;
        }
        _TeamShareStatus& ss = m.ss();
        ss.nCardKind = 0;
        ss.bInjuryPending = 0;
        ss.pFouledPlayer = nullptr;
        victim->m_bInjured = 0;
    }
    CPlayer* fouler = nullptr;
    CPlayer* victim = nullptr;
};

}  // namespace

// Each row commits one foul and then reads the shared status and both teams' records. A card takes
// precedence over an injury, and an injury over the free kick or penalty: an injured victim of a
// yellow-card foul gives the card state, while bInjuryPending stays 1 for later.
TEST_F(Fouls, TheFoulDecidesTheRestartTheCardAndItsFollowUp) {
    kvtest::ScriptedRandom draws;  // the crowd's reactions to the stoppages draw
    draws.AllowMore();
    struct Case {
        int type;
        bool inArea, injured, booked;
        // The code tells the card and the place: 10 for yellow and 12 for red, with 1 added inside
        // the area, so a red card there is 13. It stays 0 when no card is shown.
        int state, code, yellows, red;
    } cases[] = {
        {FOUL_PLAIN, false, false, false, MATCH_STATE_FREEKICK, 0, 0, 0},
        {FOUL_PLAIN, true, false, false, MATCH_STATE_PENALTY, 0, 0, 0},
        {FOUL_PLAIN, false, true, false, MATCH_STATE_INJURY, 0, 0, 0},
        {FOUL_PLAIN, true, true, false, MATCH_STATE_INJURY, 0, 0, 0},
        {FOUL_YELLOW, false, false, false, MATCH_STATE_CARD, 10, 1, 0},
        {FOUL_YELLOW, true, false, false, MATCH_STATE_CARD, 11, 1, 0},
        {FOUL_YELLOW, false, true, false, MATCH_STATE_CARD, 10, 1, 0},
        // A second yellow-card foul is a plain one: no card.
        {FOUL_YELLOW, false, false, true, MATCH_STATE_FREEKICK, 0, 1, 0},
        {FOUL_YELLOW, true, false, true, MATCH_STATE_PENALTY, 0, 1, 0},
        {FOUL_RED, false, false, false, MATCH_STATE_CARD, 12, 0, 1},
        {FOUL_RED, true, false, false, MATCH_STATE_CARD, 13, 0, 1},
        {FOUL_RED, true, false, true, MATCH_STATE_CARD, 13, 1, 1},
        {FOUL_RED, false, true, false, MATCH_STATE_CARD, 12, 0, 1},
    };
    for (const Case& c : cases) {
        Reset();
        VictimAt(c.inArea);
        // The injury and the earlier booking must come after Reset, which clears both.
        victim->m_bInjured = c.injured;
        if (c.booked) m.side(0).SetYellowCard(fouler->m_nPosIndex);
        fouler->DoFoul(c.type, victim);
        std::string what = std::to_string(c.type) + " area " + std::to_string(c.inArea) + " injured " +
                           std::to_string(c.injured) + " booked " + std::to_string(c.booked);
        const _TeamShareStatus& ss = m.ss();
        EXPECT_EQ(ss.nMatchState, c.state) << what;
        EXPECT_EQ(ss.pSetPieceSide, &m.side(1)) << what;
        // Only the penalty state has no spot of its own, shown by -1 in both coordinates. An
        // injury or a card inside the area still records where the victim was, here x = -110000.
        bool noSpot = c.state == MATCH_STATE_PENALTY;
        EXPECT_EQ(ss.nSpotX, noSpot ? -1 : victim->m_Status.vPos.x) << what;
        EXPECT_EQ(ss.nSpotZ, noSpot ? -1 : 3000) << what;
        EXPECT_EQ(ss.nCardKind, c.code) << what;
        EXPECT_EQ(ss.pFouledPlayer, victim) << what;
        // For a booked fouler the 1 is the earlier card: a second yellow-card foul does not raise
        // it, and a red card leaves it standing beside the red.
        EXPECT_EQ(m.side(0).GetYellowCard(fouler->m_nPosIndex), c.yellows) << what;
        EXPECT_EQ(m.side(0).GetRedCard(fouler->m_nPosIndex), c.red) << what;
        // Expected in the plain rows too: the fouler's slot is noted even when no card is shown.
        EXPECT_EQ(m.side(0).m_nLastCardSlot, fouler->m_nPosIndex) << what;
        EXPECT_EQ(m.side(1).GetInjury(victim->m_nPosIndex), c.injured ? 1 : 0) << what;
        EXPECT_EQ(ss.bInjuryPending, c.injured ? 1 : 0) << what;
        EXPECT_EQ(m.side(0).m_nFouls, 1) << what;
        EXPECT_TRUE(m.log.Has("sound commentary 87 0")) << what;
    }
}

TEST_F(Fouls, AKeeperIsNeverBookedAndAFoulOnATeamMateIsNoFoul) {
    // Nothing is planned and nothing allowed, so a single random draw anywhere in this test fails
    // it.
    kvtest::ScriptedRandom none;
    Reset();
    CPlayer* keeper = Put(0, 0, -120000, 0, 4);
    VictimAt(false);
    // The red-card foul by the keeper still stops play, but as a plain foul: a free kick and no
    // card.
    keeper->DoFoul(FOUL_RED, victim);
    EXPECT_EQ(m.ss().nMatchState, MATCH_STATE_FREEKICK);
    EXPECT_EQ(m.side(0).GetRedCard(0), 0);

    Reset();
    CPlayer* mate = Put(0, 6, -20000, 0, 4);
    fouler->DoFoul(FOUL_YELLOW, mate);
    EXPECT_EQ(m.ss().nMatchState, MATCH_STATE_PLAY);
    // The team mate is still recorded as the fouled player; only the stoppage, the count and the
    // card are left out.
    EXPECT_EQ(m.ss().pFouledPlayer, mate);
    EXPECT_EQ(m.side(0).m_nFouls, 0);
    EXPECT_EQ(m.side(0).GetYellowCard(fouler->m_nPosIndex), 0);
}

// The first half varies the AI type during play, the second the match state in a normal match, so
// each condition is shown to block a foul by itself. Unlike a foul on a team mate, one in these
// modes does not even record the fouled player.
TEST_F(Fouls, FoulsChangeNothingOutsideANormalMatchOrOutsidePlay) {
    kvtest::ScriptedRandom none;
    for (int ai : {AI_TYPE_NO_TEAM_AI, AI_TYPE_TRAINING, AI_TYPE_ALL_PLAYERS, AI_TYPE_BASIC_LESSONS}) {
        Reset();
        m.device()->m_NewMatchInfo.nAIType = static_cast<uint8_t>(ai);
        fouler->DoFoul(FOUL_RED, victim);
        EXPECT_EQ(m.ss().nMatchState, MATCH_STATE_PLAY) << ai;
        EXPECT_EQ(m.ss().pFouledPlayer, nullptr) << ai;
        EXPECT_EQ(m.side(0).m_nRedCards, 0) << ai;
        EXPECT_EQ(m.side(0).m_nFouls, 0) << ai;
    }
    m.device()->m_NewMatchInfo.nAIType = AI_TYPE_NORMAL;
    Reset();
    // Comes after Reset, which would put the match back in play.
    m.teams()->SetMatchState(MATCH_STATE_THROWIN, &m.side(1), 0, 0);
    fouler->DoFoul(FOUL_YELLOW, victim);
    EXPECT_EQ(m.ss().nMatchState, MATCH_STATE_THROWIN);
    EXPECT_EQ(m.side(0).m_nYellowCards, 0);
}

// The chance passed in and the player's own injury chance are added, and he is hurt when a draw of
// 0..100 is not above the result: 10 + 50 = 60, so a draw of 60 hurts him. Because the comparison
// includes the limit, a chance clamped to 0 still hurts on a draw of 0. A draw of -1 in the table
// means that no draw may happen.
TEST_F(Fouls, TheInjuryRollAddsHisInjuryChanceAndNobodyIsHurtInTrainingOrLessons) {
    struct Case {
        int ai, chance, injuryChance, draw;
        bool injured;
    } cases[] = {
        {AI_TYPE_NORMAL, 10, 0, 10, true},
        {AI_TYPE_NORMAL, 10, 0, 11, false},
        {AI_TYPE_NORMAL, 10, 50, 60, true},
        {AI_TYPE_NORMAL, 150, 0, 100, true},  // chance clamped to 100
        {AI_TYPE_NORMAL, -20, 0, 0, true},
        {AI_TYPE_NORMAL, -20, 0, 1, false},  // and to 0
        {AI_TYPE_ALL_PLAYERS, 10, 0, 5, true},
        {AI_TYPE_NO_TEAM_AI, 100, 0, -1, false},
        {AI_TYPE_TRAINING, 100, 0, -1, false},
        {AI_TYPE_BASIC_LESSONS, 100, 0, -1, false},
        {AI_TYPE_ADVANCED_LESSONS, 100, 0, -1, false},
    };
    for (const Case& c : cases) {
        m.device()->m_NewMatchInfo.nAIType = static_cast<uint8_t>(c.ai);
        victim->m_bInjured = 1;  // cleared where nobody gets hurt, else rolled again
        // The flag starts opposite to what matters: unhurt where a roll follows, so that a 1 must
        // come from the roll, and hurt where none does, so that a 0 shows CheckInjury cleared it.
        if (c.draw >= 0) victim->m_bInjured = 0;
        victim->m_nInjuryChance = c.injuryChance;
        kvtest::ScriptedRandom draws;
        if (c.draw >= 0) draws.Plan(0, 100, c.draw);
        EXPECT_EQ(victim->CheckInjury(c.chance), c.injured ? 1 : 0) << c.ai << " " << c.chance << " " << c.draw;
        EXPECT_EQ(victim->m_bInjured, c.injured ? 1 : 0);
    }
}

// The rows sit in pairs on either side of a limit. In a slide at normal speed the first limit is
// 25: a draw of 26 means he is caught, and a second draw of 26 makes him stumble while 25 only
// makes him stagger. A first draw of 25 means he gets away, and the direction then decides between
// staggering and a further draw for the dodge. At pace the first limit falls to 20, so 21 already
// catches him.
TEST_F(Fouls, ATackledOwnerStumblesStaggersOrDodgesByHisControlAndBalance) {
    // Abilities 3 and 4 of the victim are 60 and 70: a = 15 standing, 65 / 2 - 75 = -10 at pace.
    victim->m_pAbility[3] = 60, victim->m_pAbility[4] = 70, victim->m_pAbility[1] = 80;
    struct Case {
        bool slide, fast;
        // Used by the slide rows only. Here 3 to 5 are the front, whereas the table of foul types
        // has 4 as an approach from behind, so the numbers cannot be carried from one to the
        // other.
        int direction;
        std::vector<kvtest::ScriptedRandom::Planned> draws;
        int reaction;
    } cases[] = {
        {false, false, 0, {{0, 100, 16}}, FOOL_STAGGER},
        {false, false, 0, {{0, 100, 15}}, FOOL_STAGGER_FAST},
        {false, true, 0, {{0, 100, 16}}, FOOL_STUMBLE},
        {false, true, 0, {{0, 100, 15}, {0, 25, 0}}, FOOL_STAGGER},  // -10 < 0
        // Slides: (60 + 70 - 80) / 2 = 25, 5 less at pace; the fall then by (80 + 70 - 100) / 2 = 25.
        {true, false, 4, {{0, 100, 26}, {0, 100, 26}}, FOOL_STUMBLE},
        {true, false, 4, {{0, 100, 26}, {0, 100, 25}}, FOOL_STAGGER},
        {true, true, 4, {{0, 100, 21}, {0, 100, 25}}, FOOL_STAGGER},
        {true, false, 12, {{0, 100, 25}}, FOOL_STAGGER_FAST},      // from behind him: staggers
        {true, false, 4, {{0, 100, 25}, {0, 25, 0}}, FOOL_DODGE},  // from the front: jumps it
        {true, false, 5, {{0, 100, 25}, {0, 25, 0}}, FOOL_DODGE},
        {true, false, 3, {{0, 100, 25}, {0, 25, 0}}, FOOL_DODGE},
    };
    for (const Case& c : cases) {
        // The two speeds only need to lie on different sides of the limit for running at pace.
        victim->m_Status.nSpeed = c.fast ? 600 : 400;
        // Made anew for each row: its destructor fails the test when a planned draw did not come,
        // so the number of draws is checked along with the reaction.
        kvtest::ScriptedRandom draws;
        for (const auto& d : c.draws) draws.Plan(d.lo, d.hi, d.value);
        int r = c.slide ? victim->GetSlideTackleReaction(c.direction) : victim->GetTackleReaction();
        EXPECT_EQ(r, c.reaction) << c.slide << " " << c.fast << " " << c.direction;
    }
}

namespace {

// The base players prepared for asking the victim's fall state directly what foul it sees, without
// playing a tackle first.
class FoulTypes : public Fouls {
protected:
    void SetUp() override {
        Fouls::SetUp();
        // No tackle is played, so the link from the fall to the tackler is made by hand. The
        // victim's direction of 4 is what the approaches in the tables are measured against.
        victim->m_StateFool.m_pOther = fouler;
        victim->m_Status.nDirection = 4;
        m.ball()->PutDownFootball(-20000, 0);
    }
    // The ball inside the fouler's own area (side 0 defends -x).
    void BallInBox(bool in) { m.ball()->PutDownFootball(in ? -100000 : -20000, 0); }
};

}  // namespace

// Neighbouring draws pin each limit from both sides. For an untouched stumble from the side in the
// box, a first draw of 76 lets the fall go and 75 makes it a foul; then 6 spares the red card, and
// 41 leaves it plain. Outside the box the first of these draws is missing, and 5 gives red, while
// 6 then 40 gives yellow. From behind in the box, the draw of 0..22000 lets 10000 go and sends
// 9999 on to the card draw.
TEST_F(FoulTypes, TheRefereeJudgesTheFallByApproachBehaviourTouchAndBox) {
    enum { BEHIND = 4, SIDE = 9, FRONT = 12 };  // the tackler's direction; the victim goes 4
    struct Case {
        int approach, behavior;
        bool touched, box;
        int leniency;
        // The draws in the order they must come. An empty list means that the decision is made
        // without chance, and a draw would fail the row.
        std::vector<kvtest::ScriptedRandom::Planned> draws;
        int type;
    } cases[] = {
        // From behind.
        {BEHIND, 134, true, false, 10, {}, FOUL_NONE},
        {BEHIND, 134, false, false, 15, {{0, 100, 16}}, FOUL_PLAIN},
        {BEHIND, 134, false, false, 15, {{0, 100, 15}}, FOUL_YELLOW},
        {BEHIND, 134, false, true, 10, {{0, 22000, 10000}}, FOUL_NONE},
        {BEHIND, 134, false, true, 10, {{0, 22000, 9999}, {0, 100, 21}}, FOUL_PLAIN},
        {BEHIND, 135, true, false, 10, {}, FOUL_NONE},
        {BEHIND, 137, false, false, 10, {{0, 100, 90}}, FOUL_PLAIN},
        {BEHIND, 137, false, false, 10, {{0, 100, 91}}, FOUL_NONE},
        {BEHIND, 135, false, true, 10, {{0, 100, 40}}, FOUL_PLAIN},
        {BEHIND, 135, false, true, 10, {{0, 100, 41}}, FOUL_NONE},
        // From the side.
        {SIDE, 134, true, false, 10, {{0, 100, 40}}, FOUL_PLAIN},
        {SIDE, 134, true, false, 10, {{0, 100, 41}}, FOUL_NONE},
        {SIDE, 134, true, true, 10, {{0, 22000, 10000}}, FOUL_NONE},
        {SIDE, 134, false, false, 10, {{0, 100, 5}}, FOUL_RED},
        {SIDE, 134, false, false, 10, {{0, 100, 6}, {0, 100, 41}}, FOUL_PLAIN},
        {SIDE, 134, false, false, 10, {{0, 100, 6}, {0, 100, 40}}, FOUL_YELLOW},
        {SIDE, 134, false, true, 10, {{0, 100, 76}}, FOUL_NONE},
        {SIDE, 134, false, true, 10, {{0, 100, 75}, {0, 100, 6}, {0, 100, 41}}, FOUL_PLAIN},
        {SIDE, 137, true, false, 10, {}, FOUL_NONE},
        {SIDE, 137, false, false, 10, {{0, 100, 91}}, FOUL_NONE},
        {SIDE, 137, false, false, 10, {{0, 100, 90}, {0, 100, 11}}, FOUL_PLAIN},
        {SIDE, 135, false, true, 10, {{0, 100, 50}, {0, 100, 10}}, FOUL_YELLOW},
        // From the front: a stumble after a ball touched first is always a foul.
        {FRONT, 134, true, false, 10, {{0, 100, 61}}, FOUL_PLAIN},
        {FRONT, 134, true, false, 10, {{0, 100, 60}}, FOUL_YELLOW},
        {FRONT, 134, false, false, 10, {{0, 100, 71}}, FOUL_YELLOW},
        {FRONT, 134, false, false, 10, {{0, 100, 70}}, FOUL_RED},
        {FRONT, 135, true, false, 10, {{0, 100, 50}}, FOUL_PLAIN},
        {FRONT, 135, true, false, 10, {{0, 100, 51}}, FOUL_NONE},
        {FRONT, 137, false, false, 10, {{0, 100, 10}}, FOUL_RED},
        {FRONT, 137, false, false, 10, {{0, 100, 11}, {0, 100, 51}}, FOUL_PLAIN},
        {FRONT, 137, false, false, 10, {{0, 100, 11}, {0, 100, 50}}, FOUL_YELLOW},
        // Other falls are never fouls.
        {FRONT, 136, false, false, 10, {}, FOUL_NONE},
        {BEHIND, 208, false, true, 10, {}, FOUL_NONE},
    };
    for (const Case& c : cases) {
        // Leniency and the ball's place carry over from row to row, so both are set each time.
        Leniency(c.leniency);
        BallInBox(c.box);
        // Kept equal to the approach passed below, so that the tackler reached through m_pOther
        // agrees with it.
        fouler->m_Status.nDirection = static_cast<int16_t>(c.approach);
        kvtest::ScriptedRandom draws;
        for (const auto& d : c.draws) draws.Plan(d.lo, d.hi, d.value);
        EXPECT_EQ(victim->m_StateFool.GetFoulType(c.approach, 0, c.behavior, c.touched), c.type)
            << "approach " << c.approach << " behaviour " << c.behavior << " touched " << c.touched << " box " << c.box;
    }
}

// Runs through the whole range of the one draw. 0..100 holds 101 values: 0 to 15 give the 16
// yellow cards and 16 to 100 the 85 plain fouls, which leaves no room for a third result. The ball
// stays in midfield, where SetUp put it.
TEST_F(FoulTypes, AtLeniency15AStumbleFromBehindOutsideTheBoxIsAFreeKick85TimesIn101) {
    Leniency(15);
    int plain = 0, yellow = 0;
    for (int r = 0; r <= 100; ++r) {
        // A new script for each value, so each call must make exactly one draw.
        kvtest::ScriptedRandom draws{{0, 100, r}};
        int type = victim->m_StateFool.GetFoulType(4, 0, 134, 0);
        plain += type == FOUL_PLAIN;
        yellow += type == FOUL_YELLOW;
    }
    EXPECT_EQ(plain, 85);
    EXPECT_EQ(yellow, 16);
}

// The chances are fixed numbers for each combination. An untouched slide gives 5 from behind, 10
// from the side and 15 from the front; touching the ball lowers these to 0, 5 and 5, and a tackle
// without a slide gives 0, 2 and 5. The last row takes the worst case, 15, and changes only the
// behaviour to 135, which brings it to 0.
TEST_F(FoulTypes, OnlyAStumbleCanHurtAndAnUntouchedSlideHurtsMost) {
    struct Case {
        int approach, slide, behavior, touched, chance;
    } cases[] = {
        {4, 1, 134, 0, 5},  {4, 1, 134, 1, 0},  {4, 0, 134, 0, 0}, {12, 1, 134, 0, 15}, {12, 0, 134, 0, 5},
        {12, 1, 134, 1, 5}, {9, 1, 134, 0, 10}, {9, 1, 134, 1, 5}, {9, 0, 134, 0, 2},   {12, 1, 135, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(victim->m_StateFool.GetInjuryPossibility(c.approach, c.slide, c.behavior, c.touched), c.chance)
            << c.approach << " " << c.slide << " " << c.behavior << " " << c.touched;
}
