// The service's fonts and texts: UTF-8 to glyph modules, numbers grouped by language, pages wrapped and
// lines shortened with the sample fonts, the text tables of every language.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/StringManager.h"
#include "ServiceRun.h"
#include "system/Graphics.h"

namespace {

struct GlyphCase {
    const char* text;
    int module;    // of the first character
    int lastByte;  // where the decoding leaves pos
};

TEST(ServiceFont, UTF8OfOneTwoAndThreeBytesAndInvalidBytes) {
    // For plain ASCII the module is the code less 32, so "-" (45) gives 13 and "0" (48) gives 16.
    // Module 160 comes out for broken sequences and for some well-formed characters alike, and the
    // position tells them apart: E6 97 A5 ends at 2, while E2 82 followed by x ends at 0, so only
    // the first byte is used up.
    const GlyphCase cases[] = {
        {"A", 'A' - 32, 0},
        {" ", 0, 0},
        {"-", 13, 0},
        {"0", 16, 0},
        {"\xC3\xA9", 190, 1},
        {"\xC3\x9F", 207, 1},
        {"\xC2\xA3", 214, 1},
        {"\xC3\xBF", 34, 1},
        {"\xC2\xA0", 160, 1},
        {"\xE2\x82\xAC", 213, 2},
        {"\xE2\x80\xA2", 217, 2},
        {"\xE2\x84\xA2", 216, 2},
        {"\xE6\x97\xA5", 160, 2},
        {"\xE9", 160, 0},
        {"\xE9x", 160, 0},
        {"\xC3x", 160, 0},
        {"\xE2\x82x", 160, 0},
        {"\x80", 160, 0},
        {"\x01", 160, 0},
    };
    for (const GlyphCase& c : cases) {
        int pos = 0;
        const int code = CQMLiveFont::GetChar(c.text, pos);
        // The first byte is printed as a number because many cases are not printable; going
        // through unsigned char shows E9 as 233 and not as a negative value.
        EXPECT_EQ(CQMLiveFont::ModuleOf(code), c.module) << "text of " << std::strlen(c.text) << " bytes, first "
                                                         << static_cast<int>(static_cast<unsigned char>(c.text[0]));
        EXPECT_EQ(pos, c.lastByte) << static_cast<int>(static_cast<unsigned char>(c.text[0]));
    }
}

TEST(ServiceFont, NumbersAreGroupedByLanguage) {
    // Languages 0 and 1 group with a comma, 2 with a dot and 3 to 5 with a space. 999 stays
    // without a separator, and the minus sign does not count as a digit.
    struct {
        int value, language;
        const char* text;
    } cases[] = {{12345, 0, "12,345"}, {12345, 1, "12,345"},     {12345, 2, "12.345"}, {12345, 3, "12 345"},
                 {12345, 4, "12 345"}, {12345, 5, "12 345"},     {999, 0, "999"},      {0, 2, "0"},
                 {-1000, 0, "-1,000"}, {1234567, 2, "1.234.567"}};
    for (const auto& c : cases) {
        char out[32];
        CQMLiveFont::FormatNumber(c.value, c.language, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.value << " in " << c.language;
    }
}

TEST(ServiceStrings, TextsPastTheTableAndWithoutATableAreAQuestionMark) {
    StringManager none;
    EXPECT_STREQ(none.getString(0, 0), "?");
    EXPECT_STREQ(none.getString(241, -1), "?");
    EXPECT_STREQ(none.getString(-1, 2), "?");
}

// The sample content as the service in the game has it.
class ServiceTexts : public ::testing::Test {
protected:
    // Runs the game into the service and calls check once there.
    static void InService(const std::function<void(CQMLive&)>& check, const std::string& locale = "en") {
        // Six frames are enough, because check runs in the first frame that has a current screen.
        kvtest::RunOptions o = kvtest::ServiceRunOptions(6, locale);
        bool done = false;
        o.onFrame = [&](int) {
            if (done || !g_pQMLiveInstance || !g_pQMLiveInstance->GetCurState()) return;
            // Set before check runs, so a fatal assertion that leaves check early does not make it
            // run again on the next frame.
            done = true;
            check(*g_pQMLiveInstance);
        };
        kvtest::RunGame(o);
        EXPECT_TRUE(done) << "the service was never entered";
    }
};

TEST_F(ServiceTexts, EveryLanguageHasEveryTextWithTheSameBlanks) {
    InService([](CQMLive& live) {
        StringManager* strings = live.GetStringManager();
        ASSERT_NE(strings, nullptr);
        EXPECT_STREQ(strings->getString(241, -1), "?");
        EXPECT_STREQ(GetString(241), "?");
        // An unknown code falls back to text 136, while 1000 has a text of its own.
        EXPECT_STREQ(QMLiveState::GetErrorString(12345), GetString(136));
        EXPECT_STREQ(QMLiveState::GetErrorString(1000), GetString(149));
        // Collects each percent sign with the character after it, in order, so "%d of %s" gives
        // "%d%s" and a translation that swaps the two is reported. Testing i + 1 against the size
        // also keeps an empty text from wrapping below zero.
        auto blanks = [](const std::string& s) {
            std::string b;
            for (size_t i = 0; i + 1 < s.size(); ++i)
                if (s[i] == '%') b += s.substr(i, 2);
            return b;
        };
        for (int id = 0; id <= StringManager::LAST_TEXT; ++id) {
            const std::string english = strings->getString(id, 0);
            // A question mark means the text is missing. The assertion stops there, since the
            // translations would have nothing to be compared with.
            ASSERT_NE(english, "?") << id;
            for (int lang = 1; lang < StringManager::LANGUAGES; ++lang) {
                const std::string text = strings->getString(id, lang);
                EXPECT_FALSE(text.empty()) << id << " in " << StringManager::kLanguageFile[lang];
                EXPECT_EQ(blanks(text), blanks(english)) << id << " in " << StringManager::kLanguageFile[lang];
            }
        }
        // The loop above would also pass if every language had loaded the English table; this
        // catches that.
        EXPECT_STRNE(strings->getString(0, 2), strings->getString(0, 0)) << "German's back is English";
    });
}

TEST_F(ServiceTexts, PagesWrapAtSpacesInsideLongWordsAndAtLineFeeds) {
    InService([](CQMLive& live) {
        CQMLiveFont* font = live.GetFont(6);
        ASSERT_NE(font, nullptr);
        font->UpdateStringSizeEN("aaaa bbbb");
        // The font keeps only its latest measurement, so the width is saved before anything else
        // is measured. Taking it from the font keeps the test free of fixed pixel sizes.
        const int two = font->GetStringWidth();
        ASSERT_GT(two, 0) << "the sample font has no glyphs";
        // A text exactly as wide as the page still fits on one line.
        EXPECT_EQ(font->InitPage("aaaa bbbb", two), 1);
        ASSERT_EQ(font->InitPage("aaaa bbbb cccc", two), 2);
        // The first line ends at index 9, the space after "aaaa bbbb", where the text was broken.
        EXPECT_EQ(font->GetLineEnd(0), 9);
        EXPECT_EQ(font->InitPage("aaaa\nbbbb", 1000), 2);
        // A word wider than the page is broken inside.
        font->UpdateStringSizeEN("aaaa");
        // Twelve letters on a page four letters wide make three lines.
        EXPECT_EQ(font->InitPage("aaaaaaaaaaaa", font->GetStringWidth()), 3);
        // A page stops at a thousand lines.
        EXPECT_EQ(font->InitPage(std::string(1500, '\n').c_str(), 100), CQMLiveFont::MAX_PAGE_LINES);
        // An empty text may count as no line or as one; both are accepted.
        EXPECT_LE(font->InitPage("", 100), 1);
        // Not even one letter fits here, so wrapping has to move on regardless or it would never
        // finish.
        EXPECT_GE(font->InitPage("x", 0), 1) << "a page of no width still ends";
    });
}

TEST_F(ServiceTexts, ALineTooWideIsShortenedWithDots) {
    InService([](CQMLive& live) {
        CQMLiveFont* font = live.GetFont(2);
        ASSERT_NE(font, nullptr);
        char out[64];
        font->UpdateStringSizeEN("Goalkeeper");
        const int width = font->GetStringWidth();
        font->ShortenToWidth("Goalkeeper", width, out, sizeof out);
        EXPECT_STREQ(out, "Goalkeeper") << "a text that fits is drawn as it is";
        // One pixel less than the full width is the smallest shortage that forces a cut.
        font->ShortenToWidth("Goalkeeper", width - 1, out, sizeof out);
        const std::string cut = out;
        // Fatal, because size() - 2 below would wrap around on a shorter result.
        ASSERT_GE(cut.size(), 2u);
        EXPECT_EQ(cut.substr(cut.size() - 2), "..");
        // What stands before the dots must be an unchanged beginning of the word: "Goalk.." would
        // be compared as "Goalk".
        EXPECT_EQ(cut.compare(0, cut.size() - 2, "Goalkeeper", 0, cut.size() - 2), 0);
        font->UpdateStringSizeEN(out);
        // The dots count towards the width, so the shortened text has to fit with them included.
        EXPECT_LE(font->GetStringWidth(), width - 1);
        // A space just before the dots becomes a third one.
        font->UpdateStringSizeEN("ab...");
        // Cutting after "ab " would give "ab ..", and with the space turned into a dot it reads
        // "ab...".
        font->ShortenToWidth("ab cdefgh", font->GetStringWidth(), out, sizeof out);
        EXPECT_STREQ(out, "ab...");
        // Grouped numbers measure as drawn.
        CQMLiveFont::s_nLanguage = 0;
        // The number is measured with the separator of language 0, set just above, so 12345 must
        // come out as wide as the text "12,345", comma included.
        font->UpdateStringSize(12345);
        const int grouped = font->GetStringWidth();
        font->UpdateStringSizeEN("12,345");
        EXPECT_EQ(grouped, font->GetStringWidth());
    });
}

}  // namespace
