// The animation manager over a fixture folder of its own: the set table with its periods and tick
// counts, missing and empty sets, the bounds of the lookups, the behaviour-to-action map and the
// key-frame file read field by field.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "FolderFixture.h"
#include "KeyFrameInfoWriter.h"
#include "M3dfWriter.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/KineticGoal.h"

namespace {

// A set of one track whose keys stand at the given times.
std::vector<uint8_t> AnimFile(const std::vector<int>& times) {
    kvtools::M3dfAnimationSet set;
    set.name = "fixture";
    if (!times.empty()) {
        kvtools::M3dfTrack t;
        t.frame = "Bip01";
        for (int time : times) {
            kvtools::M3dfMatrixKey k;
            k.m[0] = k.m[4] = k.m[8] = 4096;
            k.time = time;
            t.matrixKeys.push_back(k);
        }
        set.tracks.push_back(t);
    }
    return kvtools::M3dfAnimationFile(kvtools::M3dfFileInfo(), {set});
}

std::vector<int> Keys(int n) {
    std::vector<int> t;
    for (int k = 0; k < n; ++k) t.push_back(k * 1024);
    return t;
}

class AnimationSets : public kvtest::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        SetGlobal(&global);
    }
    void TearDown() override {
        SetGlobal(nullptr);
        FolderFixture::TearDown();
    }
    // Every action a set of 16 keys, except those given.
    void PutSets(const std::vector<std::pair<int, std::vector<int>>>& special, int missing = -1) {
        for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a) {
            if (a == missing) continue;
            std::vector<int> times = Keys(16);
            for (const auto& s : special)
                if (s.first == a) times = s.second;
            PutRes(std::string("Act\\") + CAnimationManager::szActName[a], AnimFile(times));
        }
    }
    void PutRecords(int n, int count = -1) {
        std::vector<kvtools::KeyFrameRecord> r(n);
        for (int i = 0; i < n; ++i) r[i].contact = i % 100;
        PutRes("KeyFrameInfo.dat", kvtools::WriteKeyFrameInfo(r, count));
    }
    CGlobal global{nullptr};
    CAnimationManager anim;
};

TEST_F(AnimationSets, PeriodsTickCountsAndStandIns) {
    PutSets({{3, Keys(11)}, {4, {0, 1023}}, {8, {}}}, 7);
    PutRecords(225);
    EXPECT_EQ(anim.Initialize(nullptr), 0);  // one set missing, one empty
    struct Case {
        int action, period, ticks;
    } cases[] = {
        {0, 15 * 1024, 11}, {3, 10240, 8}, {4, 1023, 1}, {7, 15 * 1024, 11}, {8, 15 * 1024, 11}, {137, 15 * 1024, 11},
    };
    for (const Case& c : cases) {
        const _AnimationSetInfo* info = anim.GetAnimationSetInfo(c.action);
        EXPECT_NE(info->pSet, nullptr) << c.action;
        EXPECT_EQ(info->nPeriod, c.period) << c.action;
        EXPECT_EQ(info->nTickCount, c.ticks) << c.action;
    }
    // The missing and the empty set play action 0's.
    EXPECT_EQ(anim.GetAnimationSetInfo(7)->pSet, anim.GetAnimationSetInfo(0)->pSet);
    EXPECT_EQ(anim.GetAnimationSetInfo(8)->pSet, anim.GetAnimationSetInfo(0)->pSet);
    EXPECT_NE(anim.GetAnimationSetInfo(3)->pSet, anim.GetAnimationSetInfo(0)->pSet);
    // Actions from replays and peers outside the table get action 0's entry.
    for (int a : {-1, 138, 255, 100000}) EXPECT_EQ(anim.GetAnimationSetInfo(a), anim.GetAnimationSetInfo(0)) << a;
    // Both nets exist and have settled.
    for (int g = 0; g < 2; ++g) {
        ASSERT_NE(anim.GetGoal(g), nullptr);
        EXPECT_FALSE(anim.GetGoal(g)->NeedUpdate());
    }
    anim.ReleaseAnimationInfo();
    EXPECT_EQ(anim.GetGoal(0), nullptr);
    EXPECT_EQ(anim.GetAnimationSetInfo(3)->nPeriod, 0);
}

TEST_F(AnimationSets, CompleteContentLoadsCleanly) {
    PutSets({});
    PutRecords(225);
    EXPECT_EQ(anim.Initialize(nullptr), 1);
}

TEST_F(AnimationSets, BehaviourToAction) {
    struct Case {
        int behavior, action;
    } cases[] = {{0, 0},     {186, 0},   {225, 0},   {-1, 0},   {1000, 0},  {2, 2},     {4, 2},
                 {31, 26},   {35, 26},   {38, 29},   {128, 53}, {139, 7},   {152, 93},  {174, 114},
                 {175, 115}, {191, 116}, {209, 127}, {216, 89}, {217, 130}, {222, 135}, {223, 136},
                 {224, 137}, {129, 90},  {147, 90},  {130, 91}, {149, 91},  {204, 48},  {205, 49}};
    for (const Case& c : cases)
        EXPECT_EQ(CAnimationManager::GetPlayerActionFromBehavior(c.behavior), c.action) << c.behavior;
    // Action 124 is loaded but no behaviour plays it.
    for (int b = 0; b < 225; ++b) EXPECT_NE(CAnimationManager::GetPlayerActionFromBehavior(b), 124) << b;
}

TEST_F(AnimationSets, KeyFrameRecordFieldByField) {
    // Record 0 zero, record 1 of known bytes: signed bytes and distances in hundreds.
    std::vector<uint8_t> file = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t rec[10] = {0xFB, 12, 0x85, 0xFF, 40, 0x80, 127, 200, 0xF9, 3};
    file.insert(file.end(), rec, rec + 10);
    _PlayerKeyFrameInfo table[225];
    bool isShort = true;
    ASSERT_EQ(CAnimationManager::ParseKeyFrameInfo(file.data(), static_cast<int>(file.size()), table, &isShort), 2);
    EXPECT_FALSE(isShort);
    const _PlayerKeyFrameInfo& r = table[1];
    EXPECT_EQ(r.nContactFrame, -5);
    EXPECT_EQ(r.nWindowEnd, 12);
    EXPECT_EQ(r.nReach, -12300);
    EXPECT_EQ(r.nNearBound, -100);
    EXPECT_EQ(r.nFarBound, 4000);
    EXPECT_EQ(r.nLowHeight, -12800);
    EXPECT_EQ(r.nHighHeight, 12700);
    EXPECT_EQ(r.nAuxFrames, 200);  // unsigned
    EXPECT_EQ(r.nContactDir, -7);
    EXPECT_EQ(r.nRunFrames, 3);
    EXPECT_EQ(r.nAction, 1);
    EXPECT_EQ(r.nBehavior, 1);
    EXPECT_EQ(table[2].nBehavior, 0);  // not in the file: zero
}

TEST_F(AnimationSets, KeyFrameFileCountsAndSources) {
    struct Case {
        int records, count, expectRead;
        bool expectShort;
    } cases[] = {{300, -1, 225, false}, {10, -1, 10, false}, {10, 50, 10, true}, {225, -1, 225, false}};
    for (const Case& c : cases) {
        PutRecords(c.records, c.count);
        int read = -1;
        EXPECT_EQ(CAnimationManager::LoadKeyFrameInfo(&read), 1);
        EXPECT_EQ(read, c.expectRead) << c.records;
        _PlayerKeyFrameInfo r;
        ASSERT_EQ(CAnimationManager::GetPlayerKeyFrameInfo(9, &r), 1);
        EXPECT_EQ(r.nContactFrame, 9);
        EXPECT_EQ(r.nBehavior, 9);
        // Behaviours outside the table read record 0.
        ASSERT_EQ(CAnimationManager::GetPlayerKeyFrameInfo(400, &r), 1);
        EXPECT_EQ(r.nBehavior, 0);
        std::vector<uint8_t> bytes = ReadHostFile(m_res + "/KeyFrameInfo.dat");
        _PlayerKeyFrameInfo table[225];
        bool isShort = false;
        CAnimationManager::ParseKeyFrameInfo(bytes.data(), static_cast<int>(bytes.size()), table, &isShort);
        EXPECT_EQ(isShort, c.expectShort) << c.records;
    }
    // Cut inside the count, and a negative count, read nothing.
    _PlayerKeyFrameInfo table[225];
    bool isShort = false;
    const uint8_t cut[2] = {1, 0};
    EXPECT_EQ(CAnimationManager::ParseKeyFrameInfo(cut, 2, table, &isShort), 0);
    EXPECT_TRUE(isShort);
    const uint8_t negative[14] = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(CAnimationManager::ParseKeyFrameInfo(negative, 14, table, &isShort), 0);
    // A missing file: found nowhere, the table zeroed, and Initialize says so.
    std::remove((m_res + "/KeyFrameInfo.dat").c_str());
    EXPECT_EQ(CAnimationManager::LoadKeyFrameInfo(), 0);
    _PlayerKeyFrameInfo r;
    CAnimationManager::GetPlayerKeyFrameInfo(9, &r);
    EXPECT_EQ(r.nContactFrame, 0);
    PutSets({});
    EXPECT_EQ(anim.Initialize(nullptr), 0);
}

}  // namespace
