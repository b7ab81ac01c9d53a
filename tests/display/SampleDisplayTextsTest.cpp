// The texts the match display shows are worded in every European language of the sample content, and
// every position a player can hold has its abbreviation.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "SampleContent.h"
#include "game/Global.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "system/StringInGame.h"

namespace {

using SampleDisplayTexts = kvtest::SampleTexts;

TEST_F(SampleDisplayTexts, EveryLanguageWordsTheDisplaysTexts) {
    // Stadiums, weathers, age, height and its unit, formation, the score's dash, the replay caption,
    // the skip hint, the minute mark, own goal.
    std::vector<int> texts = {46, 152, 153, 114, 115, 325, 331, 1283, 1284, 1698, 1710, 1712};
    for (int s = 0; s <= 12; ++s) texts.push_back(32 + s);
    for (int bit = 0; bit <= 13; ++bit) texts.push_back(CTeamManager::GetPosTextIndex(1 << bit, 1));
    for (int language = 0; language < StringInGame::LANGUAGE_JAPANESE; ++language) {
        StringInGame::Load(language);
        for (int t : texts) {
            ASSERT_GE(t, 0);
            const char* s = StringInGame::GetText(t);
            ASSERT_NE(s, nullptr) << "language " << language << " text " << t;
            EXPECT_GT(std::strlen(s), 0u) << "language " << language << " text " << t;
        }
        // A position is an abbreviation: the line-up and the panels give it a few letters' room.
        for (int bit = 0; bit <= 13; ++bit)
            EXPECT_LE(std::strlen(StringInGame::GetText(CTeamManager::GetPosTextIndex(1 << bit, 1))), 4u)
                << "language " << language << " position bit " << bit;
    }
}

// The score line carries the separator in every language. The Japanese table is 16-bit: there the
// line is the global data's formatted text (drawn with the Japanese font), the two digits around the
// separator's own codes.
TEST_F(SampleDisplayTexts, TheScoreLineCarriesTheSeparatorInEveryLanguage) {
    auto units = [](const char* s) {
        int n = 0;
        for (unsigned short u = 1; s; ++n) {
            std::memcpy(&u, s + 2 * n, sizeof u);
            if (!u) break;
        }
        return n;
    };
    for (int language = 0; language < StringInGame::LANGUAGE_COUNT; ++language) {
        StringInGame::Load(language);
        char line[32];
        const bool japanese = language == StringInGame::LANGUAGE_JAPANESE;
        const char* shown = CGSMatchPlaying::ScoreLine(line, sizeof line, 2, 1, japanese);
        if (!japanese) {
            EXPECT_STREQ(shown, "2 - 1") << "language " << language;
            continue;
        }
        EXPECT_TRUE(StringInGame::IsGameString(shown));
        EXPECT_EQ(units(shown), units(StringInGame::GetText(1283)) + 2);
    }
    StringInGame::Load(0);
}

}  // namespace
