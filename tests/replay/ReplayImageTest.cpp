// Replay images over a built match machinery without content: the six highlight slots, an image
// filled from the match and applied back, the squads a replay from the file brings, and the check
// that refuses a damaged image.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "../match/MatchFixture.h"
#include "FolderFixture.h"
#include "game/Game.h"
#include "game/ReplaySave.h"
#include "game/ai/AnimationManager.h"

namespace {

// Each test gets its own match machinery, so highlights, ring and goal records start anew. Within
// one test they persist, and a test that runs several cases has to reset them itself.
class ReplayImages : public ::testing::Test {
protected:
    CAnimationManager& anim() { return *m.ai.m_pAnimationManager; }
    _TeamShareStatus& ss() { return m.teams()->m_ShareStatus; }
    // A highlight stored at clock mark: a goal by side 0 (side 1 kicks off) or another replay.
    void Store(bool goal, int mark) {
        // The clock doubles as the highlight's identity: the save copies it into the stored
        // image's nClock, which Slots() reads back. Marks must therefore differ within a case.
        ss().nMatchClock = mark;
        if (goal) {
            CTeam& scoring = m.teams()->m_Team[0];
            _TeamGoalRecord r{};
            r.nClock = mark, r.nScorerID = 0xFFFF, r.nAssistID = 0xFFFF;
            scoring.AddGoalRecord(r);
            ss().pSetPieceSide = &m.teams()->m_Team[1];
        }
        // The state passed in decides how the highlight is ranked: a kick-off after a goal counts
        // as a goal, a corner as another highlight.
        anim().SaveReplayInfo(goal ? MATCH_STATE_KICKOFF_GOAL : MATCH_STATE_CORNER);
    }
    // The marks of the slots in use, in slot order.
    std::vector<int> Slots() {
        // Slot order is not the order of storing: after "ogo" the result is 2, 1, 3, because the
        // goal with mark 2 goes ahead of the highlight stored before it.
        std::vector<int> marks;
        for (int i = 0; i < anim().GetHighlightCount(); ++i) marks.push_back(anim().GetHighlight(i)->nClock);
        return marks;
    }

    kvtest::MatchMachinery m;
};

TEST_F(ReplayImages, HighlightSlotsKeepGoalsFirstAndDropTheOldest) {
    // While a slot is free, a goal is put before the other highlights. With all six full it takes
    // the place of the oldest other one: "oooooog" puts mark 7 into slot 0, where mark 1 was. When
    // highlights of the same kind compete, the oldest goes and the later ones move up: "goooooo"
    // drops mark 2 and ends with 7 in slot 5. The index is the slot last written, so a highlight
    // that is not kept leaves it as it was.
    struct Case {
        const char* stored;  // g a goal, o another highlight, in order; marks count from 1
        std::vector<int> slots;
        int goals, index;
    };
    // clang-format off
    const Case cases[] = {
        {"ogo",     {2, 1, 3},            1, 2},
        {"ggggoog", {1, 2, 3, 4, 7, 6},   5, 4},  // a fifth goal takes the older other's place
        {"gggggg" "g", {2, 3, 4, 5, 6, 7}, 6, 5},  // a seventh goal drops the first
        {"ggggggo", {1, 2, 3, 4, 5, 6},   6, 5},  // with six goals another highlight is not kept
        {"oooooog", {7, 2, 3, 4, 5, 6},   1, 0},
        {"goooooo", {1, 3, 4, 5, 6, 7},   1, 5},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The scoring team is shared by all cases, so its goal records are emptied along with the
        // highlights before the next string is played.
        m.teams()->m_Team[0].m_nGoalRecords = 0;
        anim().ResetHighlights();
        int mark = 0;
        for (const char* s = c.stored; *s; ++s) Store(*s == 'g', ++mark);
        EXPECT_EQ(Slots(), c.slots) << c.stored;
        EXPECT_EQ(anim().GetGoalHighlightCount(), c.goals) << c.stored;
        EXPECT_EQ(anim().GetHighlightIndex(), c.index) << c.stored;
    }
}

// A ring whose frames carry their number in the ball's x and in one player's frame word.
void FillRing(CAnimationManager& anim, kvtest::MatchMachinery& m, int frames) {
    // Starting a new record empties the ring, so its length is the number of frames stored here
    // and not a sum over earlier calls.
    anim.StartNewReplayRecord();
    m.teams()->m_ShareStatus.nMatchState = MATCH_STATE_PLAY;
    for (int i = 0; i < frames; ++i) {
        m.ball()->m_vRenderPos = M3DXVector3(i, 2 * i, -i);
        m.player(0, 3)->m_Anim.nClock = uint16_t(i * 8);
        // The modulo keeps the action within 0 to 137, the range the image check accepts, however
        // many frames are asked for.
        m.player(1, 10)->m_Anim.nAction = uint8_t(i % 138);
        anim.StorageReplayInfo();
    }
}

// What a replay shows, frame by frame: the ball and two players.
std::vector<std::vector<int>> Watch(CAnimationManager& anim, kvtest::MatchMachinery& m) {
    // Rendering a frame writes it into the ball and the players, which are read back from there.
    // The cursor moves only after the reading, so the last frame, on which ForwardReplayCursor
    // returns true, is still recorded: a ring of 150 frames gives 150 rows.
    std::vector<std::vector<int>> seen;
    anim.StartReplay();
    do {
        anim.RenderReplayAll();
        const M3DXVector3& b = m.ball()->m_vRenderPos;
        seen.push_back({b.x, b.y, b.z, m.player(0, 3)->m_Anim.nClock, m.player(1, 10)->m_Anim.nAction});
    } while (!anim.ForwardReplayCursor());
    anim.EndReplay();
    return seen;
}

TEST_F(ReplayImages, HighlightsLoopUntilEndedAndTheLiveMatchComesBack) {
    EXPECT_FALSE(anim().SwitchToNextReplay(false));  // none stored
    EXPECT_EQ(anim().GetHighlightIndex(), -1);
    // Three highlights whose rings differ in length, then the live ring of 40 frames.
    for (int k = 0; k < 3; ++k) {
        // The lengths 10, 11 and 12 identify the highlights later on. The middle one is the goal,
        // so it moves to slot 0 and the slots hold 11, 10 and 12 frames.
        FillRing(anim(), m, 10 + k);
        Store(k == 1, 100 + k);
    }
    FillRing(anim(), m, 40);
    // These live values must be set before the replays start and differ from the highlights'
    // clocks of 100 to 102, so that a failure to bring them back would show.
    ss().nMatchClock = 12000 * 45;
    m.teams()->m_Team[0].m_nGoals = 1;
    anim().StartReplayInHalfMatch();
    std::vector<int> lengths;
    // Seven switches are two full rounds of three and one more, which proves the wrap from the
    // last slot to the first. Each switch loads the slot's clock as well as its frames.
    for (int k = 0; k < 7; ++k) {
        ASSERT_TRUE(anim().SwitchToNextReplay(false));
        lengths.push_back(anim().ReplayFrameCount());
        EXPECT_EQ(ss().nMatchClock, anim().GetHighlight(anim().GetHighlightIndex())->nClock);
    }
    // Slot order: the goal (11 frames), then the others (10 and 12); round and round.
    EXPECT_EQ(lengths, (std::vector<int>{11, 10, 12, 11, 10, 12, 11}));
    anim().EndReplayInHalfMatch();
    EXPECT_EQ(anim().GetHighlightIndex(), -1);
    EXPECT_EQ(anim().ReplayFrameCount(), 40);
    EXPECT_EQ(ss().nMatchClock, 12000 * 45);
    EXPECT_EQ(m.teams()->m_Team[0].m_nGoals, 1);
}

// This fixture holds no machinery, so that a test can build one, destroy it and build another, as
// a restart would.
class StoredReplay : public kvtest::FolderFixture {};

TEST_F(StoredReplay, WrittenReadAfterARestartAndAppliedShowsTheSameFrames) {
    std::vector<std::vector<int>> before;
    {
        // This machinery and its store end with the block. What the second half reads can have
        // come only through the written replay.
        kvtest::MatchMachinery m;
        CAnimationManager& anim = *m.ai.m_pAnimationManager;
        FillRing(anim, m, 170);
        m.teams()->m_ShareStatus.nMatchClock = 12000 * 61;
        m.teams()->m_Team[1].m_nGoals = 2;
        auto image = std::make_unique<_ReplayInHalfMatch>();
        anim.SaveReplayInfo(image.get(), false);
        std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
        WriteReplayImage(*image, bytes.data());
        CReplaySave store("replay");
        store.SaveStartUpCheck();
        ASSERT_EQ(store.SaveReplay(bytes.data(), REPLAY_IMAGE_BYTES), 0);
        // The expected frames come straight from the ring in memory, without passing through the
        // bytes, so the comparison covers writing, storing, reading and applying.
        before = Watch(anim, m);
    }
    kvtest::MatchMachinery m;
    CAnimationManager& anim = *m.ai.m_pAnimationManager;
    CReplaySave store("replay");
    ASSERT_EQ(store.SaveStartUpCheck(), 1);
    std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
    ASSERT_EQ(store.GetReplay(0, bytes.data(), REPLAY_IMAGE_BYTES), 1);
    // The buffer belongs to the animation manager; the test fills it and does not free it.
    _ReplayInHalfMatch* image = anim.GetSavedReplayBuffer();
    ReadReplayImage(bytes.data(), image);
    ASSERT_TRUE(anim.ApplaySavedReplay(image));
    EXPECT_EQ(m.teams()->m_ShareStatus.nMatchClock, 12000 * 61);
    EXPECT_EQ(m.teams()->m_Team[1].m_nGoals, 2);
    // The ring holds 150 frames. Of the 170 stored, the first 20 were overwritten, so the replay
    // starts with frame 20, whose number is the ball's x.
    ASSERT_EQ(before.size(), 150u);
    EXPECT_EQ(Watch(anim, m), before);
    EXPECT_EQ(before.front()[0], 20);
}

TEST_F(ReplayImages, ADamagedImageIsRefusedAndChangesNothing) {
    FillRing(anim(), m, 30);
    auto good = std::make_unique<_ReplayInHalfMatch>();
    anim().SaveReplayInfo(good.get(), false);
    good->MatchInfo.nUnset0 = -1;  // unset: drawn anew when applied
    // 4 is the highest keeper kit accepted; the table below has 5 refused.
    good->MatchInfo.nUnset1 = 4;
    ASSERT_EQ(anim().CheckReplayImage(*good), nullptr);
    // Each entry damages one thing in a sound image, so a refusal can be put down to it. "team
    // 252" changes both copies of the id, since otherwise the mismatch between them would be
    // enough for a refusal. "action -1" sits in frame 149 of an image with only 30 recorded:
    // unused frames are checked too.
    struct Case {
        const char* what;
        void (*damage)(_ReplayInHalfMatch&);
    };
    // clang-format off
    const Case cases[] = {
        {"action 138",            [](_ReplayInHalfMatch& i) { i.Ring.Frame[4].Player[7].nAction = 138; }},
        {"action -1",             [](_ReplayInHalfMatch& i) { i.Ring.Frame[149].Player[0].nAction = -1; }},
        {"frame past the clock",  [](_ReplayInHalfMatch& i) { i.Ring.Frame[0].Player[21].nFrame = 0x10000; }},
        {"sub-net 5",             [](_ReplayInHalfMatch& i) { i.Ring.Frame[9].Net.nSubNet = 5; }},
        {"goal 2",                [](_ReplayInHalfMatch& i) { i.Ring.Frame[9].Net.nGoal = 2; }},
        {"goal -1",               [](_ReplayInHalfMatch& i) { i.Ring.Frame[9].Net.nGoal = -1; }},
        {"stadium 13",            [](_ReplayInHalfMatch& i) { i.MatchInfo.nStadium = 13; }},
        {"squad member 26",       [](_ReplayInHalfMatch& i) { i.MatchInfo.Squad[1][25].nMember = 26; }},
        {"squad table 26",        [](_ReplayInHalfMatch& i) { i.Squad[0].Squad[3][1] = 26; }},
        {"pending member 200",    [](_ReplayInHalfMatch& i) { i.Squad[1].Squad[20][2] = 200; }},
        {"members 27",            [](_ReplayInHalfMatch& i) { i.Squad[0].nMembers = 27; }},
        {"keeper kit 5",          [](_ReplayInHalfMatch& i) { i.MatchInfo.nUnset1 = 5; }},
        {"keeper kit 0x8000",     [](_ReplayInHalfMatch& i) { i.MatchInfo.nUnset0 = -0x8000; }},
        {"block keeper kit 9",    [](_ReplayInHalfMatch& i) { i.Squad[1].nKeeperKit = 9; }},
        {"team 252",              [](_ReplayInHalfMatch& i) { i.MatchInfo.nTeamID[0] = 252, i.Squad[0].nTeamID = 252; }},
        {"block of another team", [](_ReplayInHalfMatch& i) { i.Squad[1].nTeamID = uint16_t(i.MatchInfo.nTeamID[1] + 1); }},
        {"write index 150",       [](_ReplayInHalfMatch& i) { i.Ring.nWrite = 150; }},
        {"count 151",             [](_ReplayInHalfMatch& i) { i.Ring.nCount = 151; }},
        {"name unterminated",     [](_ReplayInHalfMatch& i) { std::memset(i.szName[1], 'a', REPLAY_NAME_SIZE); }},
        {"member name unterminated", [](_ReplayInHalfMatch& i) { std::memset(i.Squad[0].Member[5].szName, 'b', 17); }},
    };
    // clang-format on
    FillRing(anim(), m, 5);
    // The live match has 5 frames and this clock, the image 30 frames, so even a partly applied
    // image would be noticed.
    const int clock = ss().nMatchClock = 4321;
    for (const Case& c : cases) {
        // Damage is done to a fresh copy, so it does not add up from case to case.
        auto bad = std::make_unique<_ReplayInHalfMatch>(*good);
        c.damage(*bad);
        EXPECT_NE(anim().CheckReplayImage(*bad), nullptr) << c.what;
        EXPECT_FALSE(anim().ApplaySavedReplay(bad.get())) << c.what;
        EXPECT_EQ(anim().ReplayFrameCount(), 5) << c.what;
        EXPECT_EQ(ss().nMatchClock, clock) << c.what;
    }
    // The undamaged image is still accepted after all the refusals, and now replaces the 5 live
    // frames.
    EXPECT_TRUE(anim().ApplaySavedReplay(good.get()));
    EXPECT_EQ(anim().ReplayFrameCount(), 30);
}

TEST_F(ReplayImages, FramesAreCheckedAgainstTheirSetsOnceTheSetsAreKnown) {
    FillRing(anim(), m, 3);
    auto image = std::make_unique<_ReplayInHalfMatch>();
    anim().SaveReplayInfo(image.get(), false);
    image->Ring.Frame[1].Player[4].nAction = 12;
    image->Ring.Frame[1].Player[4].nFrame = 4095;
    int lengths[138] = {};
    // The table is indexed by action. A length of 65536 is beyond the frame values recorded here,
    // so only action 12, with its shorter set, can cause a fault.
    for (int& l : lengths) l = 1 << 16;
    lengths[12] = 4096;
    ReplayImageLimits limits;
    limits.pSetLength = lengths;
    EXPECT_EQ(ReplayImageFault(*image, limits), nullptr);
    // A set of 4096 has frames 0 to 4095, so the length itself is the first value refused.
    image->Ring.Frame[1].Player[4].nFrame = 4096;
    EXPECT_STREQ(ReplayImageFault(*image, limits), "frame beyond its set");
}

TEST_F(ReplayImages, AReplayFromTheFileBringsItsSquads) {
    for (int side = 0; side < 2; ++side) {
        CTeam& t = m.teams()->m_Team[side];
        t.m_TeamDataBase.m_nSquadCount = 18;
        for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
            _PlayerDataBase& r = t.m_PlayerDataBase[i];
            r = _PlayerDataBase();
            r.m_nPlayerID = uint16_t(500 * side + i), r.m_nTeam = uint8_t(7 + side);
            std::snprintf(r.m_szName, sizeof r.m_szName, "Side%d Member%d", side, i);
            r.m_nAbilities[9] = uint8_t(i % 3), r.m_nAbilities[10] = uint8_t(i % 4), r.m_nSkills[7] = 1;
            r.m_nPosFlags = uint16_t(0x100 + i);
            // Pitch slots are shifted by three so that slot and member number differ: slot 0 holds
            // member 3, slot 10 member 13. Members 11 to 13 thus stand in two entries and members
            // 0 to 2 in none.
            t.m_Squad[i].nCommitted = uint8_t(i < 11 ? (i + 3) % 18 : i);
        }
        // This flag is indexed by squad member, not by slot; slot 4 holds member 7.
        t.m_bSentOff[4] = 1;
        // Must follow the changes to the squad table, as it points the pitch players at their
        // members' records, from which the line-up bytes are taken.
        t.UpdatePlayerStatisticBySubstitutions();
    }
    FillRing(anim(), m, 3);
    auto image = std::make_unique<_ReplayInHalfMatch>();
    anim().SaveReplayInfo(image.get(), false);
    EXPECT_EQ(image->Squad[1].nMembers, 18);
    EXPECT_EQ(image->Squad[1].Member[4].nFlags, REPLAY_MEMBER_SENT_OFF);
    // Bytes 1, 2 and 0 of the pitch slot's record: his id, then his record's team.
    EXPECT_EQ(image->LineUp[1][0], uint8_t(503));
    // Slot 0 of side 1 holds member 3, whose id is 500 + 3 = 503: low byte 247, high byte 1.
    EXPECT_EQ(image->LineUp[1][1], 503 >> 8);
    EXPECT_EQ(image->LineUp[1][2], 8);

    CGame game;
    kvtest::MatchMachinery other;
    other.ai.m_pGame = &game;
    game.m_bWatchingSavedReplay = 1;
    CAnimationManager& a = *other.ai.m_pAnimationManager;
    ASSERT_TRUE(a.ApplaySavedReplay(image.get()));
    for (int side = 0; side < 2; ++side) {
        CTeam& t = other.teams()->m_Team[side];
        EXPECT_EQ(t.m_TeamDataBase.m_nSquadCount, 18);
        EXPECT_EQ(t.m_Squad[0].nCommitted, 3);
        EXPECT_EQ(t.m_bSentOff[4], 1);
        // Slot 2 holds member 5, hence id 500 * side + 5, ability 5 % 4 = 1 and position flags
        // 0x100 + 5.
        const _PlayerDataBase* r = t.GetPlayer(2)->m_pDataBase;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_nPlayerID, 500 * side + 5);
        EXPECT_STREQ(r->m_szName, ("Side" + std::to_string(side) + " Member5").c_str());
        EXPECT_EQ(r->m_nAbilities[10], 1);
        EXPECT_EQ(r->m_nSkills[7], 1);
        EXPECT_EQ(r->m_nPosFlags, 0x105);
    }
    // The game is a local of this test, so the machinery lets go of it before being destroyed.
    other.ai.m_pGame = nullptr;
}

TEST(ReplayNames, AreCutToFifteenCharactersAndTerminated) {
    struct Case {
        const char* name;
        const char* stored;
    };
    const Case cases[] = {{"", ""},
                          {"Short", "Short"},
                          {"Exactly15Chars!", "Exactly15Chars!"},
                          {"Sixteen Letters!", "Sixteen Letters"},
                          {"A much longer surname", "A much longer s"}};
    for (const Case& c : cases) {
        char out[REPLAY_NAME_SIZE];
        // The filler makes any byte the copy leaves untouched visible: the rest of the field must
        // be zero, not just the terminator.
        std::memset(out, 'x', sizeof out);
        CAnimationManager::CopyReplayName(c.name, out);
        EXPECT_STREQ(out, c.stored);
        for (size_t i = std::strlen(c.stored); i < sizeof out; ++i) EXPECT_EQ(out[i], 0) << c.name;
    }
    char none[REPLAY_NAME_SIZE];
    std::memset(none, 'x', sizeof none);
    CAnimationManager::SavePlayerName(0xFFFF, none);
    // The lengths are given explicitly because a comparison as C strings would stop at the first
    // zero and miss leftover filler.
    EXPECT_EQ(std::string(none, sizeof none), std::string(sizeof none, '\0'));
}

}  // namespace
