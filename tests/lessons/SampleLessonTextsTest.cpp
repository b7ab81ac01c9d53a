// Every text the lessons and the training menu show is worded in every language of the sample content
// and fits the lesson text buffer.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "SampleContent.h"
#include "game/Global.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "system/StringInGame.h"

namespace {

using SampleLessonTexts = kvtest::SampleTexts;

TEST_F(SampleLessonTexts, EveryLanguageWordsTheLessons) {
    // Titles, the greeting's answers, the kick-off words, the training menu's rows and title.
    std::vector<int> texts = {1615, 202, 238, 239, 1242, 231, 232, 233, 143};
    for (int s = 3; s <= 17; ++s)
        if (s != 10) texts.push_back(192 + s);
    for (int s = 2; s <= 18; ++s)
        for (int done = 0; done < 2; ++done)
            for (int stick = 0; stick < 2; ++stick) texts.push_back(CGSMatchPlaying::LessonText(s, done, false, stick));
    for (int language = 0; language <= StringInGame::LANGUAGE_JAPANESE; ++language) {
        StringInGame::Load(language);
        for (int t : texts) {
            const char* s = StringInGame::GetText(t);
            ASSERT_NE(s, nullptr) << "language " << language << " text " << t;
            // Japanese texts are 16-bit: a glyph code may have a zero byte.
            size_t bytes = 0;
            if (language == StringInGame::LANGUAGE_JAPANESE)
                while (s[bytes] || s[bytes + 1]) bytes += 2;
            else
                bytes = std::strlen(s);
            EXPECT_GT(bytes, 0u) << "language " << language << " text " << t;
            EXPECT_LT(bytes, static_cast<size_t>(CGSMatchPlaying::LESSON_TEXT_SIZE)) << t;
        }
    }
}

}  // namespace
