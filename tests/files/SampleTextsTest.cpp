// Every text the game has is worded in all six languages: each number of the English source has its
// own wording in the five other sources (none of them falls back to English), no source words a
// number English does not have, and the built text tables give every such number a non-empty text.
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include "SampleContent.h"
#include "system/StringInGame.h"
#include "system/TextFormat.h"

namespace {

// Number -> wording of one language's source, as the content builder reads it.
std::map<int, std::string> ReadSource(const std::string& code) {
    std::ifstream f(std::string(KAVRIN_TEST_SOURCE_DIR) + "/content/texts/" + code + ".txt");
    std::map<int, std::string> texts;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        texts[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
    }
    return texts;
}

TEST(SampleTextSources, EveryLanguageWordsEveryEnglishText) {
    const std::map<int, std::string> english = ReadSource("en");
    ASSERT_GT(english.size(), 500u);
    for (int language = 1; language < TextFormat::LANGUAGE_COUNT; ++language) {
        const std::string code = TextFormat::kLanguageCode[language];
        SCOPED_TRACE(code);
        const std::map<int, std::string> own = ReadSource(code);
        std::string lacking, extra;
        for (const auto& e : english) {
            auto it = own.find(e.first);
            if (it == own.end() || it->second.empty()) lacking += " " + std::to_string(e.first);
        }
        for (const auto& o : own)
            if (!english.count(o.first)) extra += " " + std::to_string(o.first);
        EXPECT_EQ(lacking, "") << code << ".txt has no wording of these English texts";
        EXPECT_EQ(extra, "") << code << ".txt words texts that English does not have";
    }
}

using SampleTextTables = kvtest::SampleTexts;

// What the game loads: every English number is a non-empty text in each language's table.
TEST_F(SampleTextTables, GiveEveryEnglishNumberAText) {
    const std::map<int, std::string> english = ReadSource("en");
    for (int language = 0; language < TextFormat::LANGUAGE_COUNT; ++language) {
        StringInGame::Load(language);
        std::string empty;
        for (const auto& e : english) {
            const char* t = StringInGame::GetText(e.first);
            const bool none = language == StringInGame::LANGUAGE_JAPANESE ? !t[0] && !t[1] : !t[0];
            if (none) empty += " " + std::to_string(e.first);
        }
        EXPECT_EQ(empty, "") << "language " << language;
    }
}

}  // namespace
