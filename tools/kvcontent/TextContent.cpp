// The language texts: content/texts/<code>.txt holds one text per line as "NUMBER<TAB>text" (UTF-8;
// '#' starts a comment line). A language without its own wording for a number takes the English one;
// where no source words a number, the texts earlier steps generated (team names and abbreviations of
// the database step) fill it. Every number below the table size exists in every file. Japanese is
// written as 16-bit codes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "TextWriter.h"
#include "system/TextFormat.h"

namespace kvcontent {

// Fills texts (already sized) from one source; a missing source leaves them as they are.
static bool ReadTable(const Context& ctx, const std::string& file, std::vector<std::string>& texts,
                      std::vector<bool>& seen, bool required) {
    std::vector<uint8_t> bytes;
    std::string path = "texts/" + file + ".txt";
    if (!ctx.ReadSource(path, bytes)) {
        if (required) std::fprintf(stderr, "kvcontent: %s is missing\n", path.c_str());
        return !required;
    }
    std::string all(bytes.begin(), bytes.end());
    size_t pos = 0;
    int line = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        std::string s = all.substr(pos, end - pos);
        pos = end + 1;
        ++line;
        if (!s.empty() && s.back() == '\r') s.pop_back();
        if (s.empty() || s[0] == '#') continue;
        size_t tab = s.find('\t');
        char* stop = nullptr;
        long n = std::strtol(s.c_str(), &stop, 10);
        if (tab == std::string::npos || stop != s.c_str() + tab || n < 0 || n >= static_cast<long>(texts.size()) ||
            seen[static_cast<size_t>(n)]) {
            std::fprintf(stderr, "kvcontent: %s:%d: expected a new text number below %zu, a tab and the text\n",
                         path.c_str(), line, texts.size());
            return false;
        }
        seen[static_cast<size_t>(n)] = true;
        texts[static_cast<size_t>(n)] = s.substr(tab + 1);
    }
    return true;
}

// A language's own wording over the English one; a number given twice is an error.
static bool ReadLanguage(const Context& ctx, const std::string& code, std::vector<std::string>& texts) {
    std::vector<bool> seen(texts.size(), false);
    return ReadTable(ctx, code, texts, seen, code == "en");
}

bool ReadLanguageTexts(const Context& ctx, int language, std::vector<std::string>& texts) {
    texts.assign(TextFormat::TEXT_COUNT, std::string());
    if (!ReadLanguage(ctx, "en", texts)) return false;
    return language == 0 || ReadLanguage(ctx, TextFormat::kLanguageCode[language], texts);
}

static bool BuildTexts(Context& ctx) {
    std::vector<std::string> english(TextFormat::TEXT_COUNT);
    if (!ReadLanguage(ctx, "en", english)) return false;
    for (int language = 0; language < TextFormat::LANGUAGE_COUNT; ++language) {
        const char* code = TextFormat::kLanguageCode[language];
        std::vector<std::string> texts = english;
        if (language != 0 && !ReadLanguage(ctx, code, texts)) return false;
        for (const auto& g : ctx.generatedTexts)
            if (g.first >= 0 && g.first < static_cast<int>(texts.size()) && texts[g.first].empty())
                texts[g.first] = g.second;
        char name[64];
        TextFormat::FileName(language, name, sizeof name);
        if (language == TextFormat::LANGUAGE_JAPANESE) {
            std::vector<std::vector<uint16_t>> wide;
            for (const std::string& t : texts) wide.push_back(kvtools::ToGlyphCodes16(t));
            ctx.AddRecord("res.pak", name, kvtools::BuildTextFile16(wide));
        } else {
            ctx.AddRecord("res.pak", name, kvtools::BuildTextFile(texts));
        }
    }
    return true;
}

KV_CONTENT_STEP("texts", BuildTexts);

}  // namespace kvcontent
