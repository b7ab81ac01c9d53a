// The achievements' record in the save file, byte for byte, through a save and a restart of the game.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"

namespace {

using A = CMyAchievement;

// A missing file reads as empty, and a file too short to hold the whole record gives an empty
// vector, so the comparison with the expected bytes fails instead of reading past the end.
std::vector<unsigned char> RecordInFile(const std::string& home) {
    std::ifstream in(home + "/kvbsav", std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < size_t(SaveFileLayout::OFS_ACHIEVEMENTS + A::RECORD_SIZE)) return {};
    auto begin = file.begin() + SaveFileLayout::OFS_ACHIEVEMENTS;
    return std::vector<unsigned char>(begin, begin + A::RECORD_SIZE);
}

}  // namespace

TEST(AchievementRecord, ThroughASaveAndARestart) {
    std::string home = kvtest::FreshHome();
    std::vector<unsigned char> afterSave, afterMatchEnd;
    kvtest::RunOptions first;
    first.home = home;
    first.frames = 3;
    first.onFrame = [&](int frame) {
        CMyAchievement* a = g_pGameApp ? g_pGameApp->m_pAchievement : nullptr;
        if (frame != 2 || !a) return;
        a->SetAchievement(ACHIEVEMENT_FIRST_GOAL);
        a->SetAchievement(ACHIEVEMENT_ONLINE_WINS);
        a->SetValue(A::OFS_GOALS, 0x01020304);
        // The 16-bit value lands low byte first in bytes 22 and 23 of the record, which are
        // checked below as 0xEF and 0xBE.
        a->SetValue16(A::OFS_FIVE_RECORD + 2, 0xBEEF);
        a->SetStadiumPlayed(13);
        a->SetTrainingFinished(1, true);
        a->Save();
        afterSave = RecordInFile(home);
        // A match end keeps a new achievement out of the file until the trophy screen saves it.
        a->SetAchievement(ACHIEVEMENT_HAT_TRICK);
        a->SetValue(A::OFS_LEAGUE_SCORE, 0x11);
        a->SaveLastRecord();
        afterMatchEnd = RecordInFile(home);
    };
    ASSERT_EQ(kvtest::RunGame(first), 0);

    std::vector<unsigned char> expected(A::RECORD_SIZE, 0);
    // Achievement 29 is bit 5 of the fourth byte, since 29 = 3 * 8 + 5, which gives 0x20.
    const unsigned char bitmap[4] = {0x01, 0x00, 0x00, 0x20};  // achievements 0 and 29
    const unsigned char goals[4] = {0x04, 0x03, 0x02, 0x01};
    std::copy(bitmap, bitmap + 4, expected.begin());
    std::copy(goals, goals + 4, expected.begin() + 8);
    expected[22] = 0xEF;
    expected[23] = 0xBE;
    // Byte 61 is the second byte of the stadium bitmap: 13 = 8 + 5, so bit 5 is set there.
    expected[61] = 0x20;  // stadium 13
    expected[281] = 1;    // the advanced lesson
    EXPECT_EQ(afterSave, expected);
    // Only this counter may differ from the first save. Had the hat-trick been written too, the
    // first byte would read 0x05 instead of 0x01.
    expected[68] = 0x11;
    EXPECT_EQ(afterMatchEnd, expected) << "the counters are saved, the new achievement is not";

    kvtest::RunOptions second;
    // The same home directory makes the second run load what the first one wrote.
    second.home = home;
    second.frames = 2;
    std::vector<unsigned char> loaded;
    // Starts as true so that the last check fails if onEnd has not run.
    bool hatTrick = true;
    second.onEnd = [&] {
        CMyAchievement* a = g_pGameApp->m_pAchievement;
        loaded.assign(a->m_Record, a->m_Record + A::RECORD_SIZE);
        hatTrick = a->GetAchievement(ACHIEVEMENT_HAT_TRICK);
        EXPECT_FALSE(a->IsNewAchievement());
        EXPECT_EQ(a->m_nSavedBitmap, 0x20000001u);
    };
    ASSERT_EQ(kvtest::RunGame(second), 0);
    EXPECT_EQ(loaded, expected);
    EXPECT_FALSE(hatTrick);
}
