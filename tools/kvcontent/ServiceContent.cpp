// The community service's packs besides its fonts: QML_res.pak, the sprites of content/online/sprites.txt
// ("BG1", "menu", "flag", "textbox", "evaluate") painted by the service painters with the flags of
// content/online/flags.txt, and QML_str.pak, the text tables of content/online/texts (for each of the
// service's languages "EN", "DE", "FR", "IT", "SP" an offset file ".off" and a text block ".bin").
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include "ContentBuilder.h"
#include "ServicePainters.h"
#include "ServiceTexts.h"
#include "SpriteRecipe.h"

namespace kvcontent {

// Packs the texts of each language and then paints the service's sprites with those same texts.
// Each language is read and checked in full, turned into a text block with 16-bit offsets, and
// kept in the style that the painters draw from. The flags join that style before the sprite
// recipe runs, so painting comes last. In each pair here the first name picks the source file and
// the style's entry, the second names the records.
const char* const kServiceLanguages[kServiceLanguageCount][2] = {
    {"en", "EN"}, {"de", "DE"}, {"fr", "FR"}, {"it", "IT"}, {"sp", "SP"}};

// Fills texts by number, whatever the order of the lines, and replaces what it held. On failure it
// reports and returns false, and texts may be partly filled.
bool ReadServiceTexts(const Context& ctx, const std::string& code, std::vector<std::string>& texts) {
    const std::string path = "online/texts/" + code + ".txt";
    std::vector<uint8_t> src;
    if (!ctx.ReadSource(path, src)) {
        std::fprintf(stderr, "kvcontent: content/%s is missing\n", path.c_str());
        return false;
    }
    texts.assign(kServiceTextCount, std::string());
    std::vector<bool> seen(kServiceTextCount, false);
    std::istringstream in(std::string(src.begin(), src.end()));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        char* end = nullptr;
        const long number = std::strtol(line.c_str(), &end, 10);
        // The number must end right at the tab: "12", a tab and a text pass, while "12a" or a
        // space before the tab is refused.
        if (tab == std::string::npos || end != line.c_str() + tab || number < 0 || number >= kServiceTextCount) {
            std::fprintf(stderr, "kvcontent: %s line %d: NUMBER, a tab, the text (0 to %d)\n", path.c_str(), n,
                         kServiceTextCount - 1);
            return false;
        }
        std::string text = line.substr(tab + 1);
        // The two characters \s stand for one space, so "a\sb" becomes "a b". The search goes on
        // behind the space just written.
        for (size_t at = text.find("\\s"); at != std::string::npos; at = text.find("\\s", at + 1))
            text.replace(at, 2, " ");
        // If a number occurs twice, the later line wins.
        texts[static_cast<size_t>(number)] = text;
        seen[static_cast<size_t>(number)] = true;
    }
    // Each number needs a text that is not empty, so a gap in a translation stops the build.
    for (int i = 0; i < kServiceTextCount; ++i)
        if (!seen[static_cast<size_t>(i)] || texts[static_cast<size_t>(i)].empty()) {
            std::fprintf(stderr, "kvcontent: %s: text %d has no wording\n", path.c_str(), i);
            return false;
        }
    return true;
}

// The offset file starts with the number of the last text, then holds the start of each text from
// 1 on, all as 16 bits with the low byte first. Text 0 starts at 0 and gets no entry. "Hi" and
// "Yes" give a block of 7 bytes and the offsets 01 00 03 00. The caller must pass at least one
// text and check that the block fits 16 bits.
std::vector<uint8_t> ServiceTextBlock(const std::vector<std::string>& texts, std::vector<uint8_t>& offsets) {
    std::vector<uint8_t> block;
    offsets.clear();
    const int n = static_cast<int>(texts.size()) - 1;
    offsets.push_back(static_cast<uint8_t>(n & 0xFF));
    offsets.push_back(static_cast<uint8_t>(n >> 8 & 0xFF));
    for (size_t k = 0; k < texts.size(); ++k) {
        if (k > 0) {
            // Noted before the text is appended, so the block's size is still where the text
            // starts.
            offsets.push_back(static_cast<uint8_t>(block.size() & 0xFF));
            offsets.push_back(static_cast<uint8_t>(block.size() >> 8 & 0xFF));
        }
        block.insert(block.end(), texts[k].begin(), texts[k].end());
        block.push_back(0);
    }
    return block;
}

namespace {

bool ReadFlags(const Context& ctx, ServiceStyle& style) {
    RecipeLines flags;
    if (!ReadRecipe(ctx, "online/flags.txt", flags)) return false;
    for (size_t i = 0; i < flags.lines.size(); ++i) {
        const std::vector<std::string>& w = flags.lines[i];
        int n = -1;
        // Four words are the least: the keyword, the number, a pattern and one colour.
        if (w[0] != "flag" || w.size() < 4 || !Ints(w, 1, 1, &n, "online/flags.txt")) {
            std::fprintf(stderr, "kvcontent: online/flags.txt line %d: flag N PATTERN COLOURS\n", flags.numbers[i]);
            return false;
        }
        // Keeps the pattern first and the colours after it; a repeated number replaces the earlier
        // flag.
        style.flags[n] = std::vector<std::string>(w.begin() + 2, w.end());
    }
    return true;
}

bool BuildServiceScreens(Context& ctx) {
    ServiceStyle style;
    for (const auto& language : kServiceLanguages) {
        // A reference into the style, so the texts read for the pack are also there for the
        // painters.
        std::vector<std::string>& texts = style.texts[language[0]];
        if (!ReadServiceTexts(ctx, language[0], texts)) return false;
        std::vector<uint8_t> offsets;
        std::vector<uint8_t> block = ServiceTextBlock(texts, offsets);
        // Checked before either record is added, as ServiceTextBlock cuts its offsets to 16 bits
        // without a word.
        if (block.size() > 0xFFFF) {
            std::fprintf(stderr, "kvcontent: the %s texts do not fit 16-bit offsets\n", language[0]);
            return false;
        }
        ctx.AddRecord("QML_str.pak", std::string(language[1]) + ".off", offsets);
        ctx.AddRecord("QML_str.pak", std::string(language[1]) + ".bin", block);
    }
    if (!ReadFlags(ctx, style)) return false;
    // The painter callback refers to the local style, which has to be complete by now.
    return BuildSpriteRecipe(
        ctx, "online/sprites.txt",
        [&style](const std::string& painter, Picture& p) { return PaintService(painter, p, style); }, "QML_res.pak");
}

}  // namespace

KV_CONTENT_STEP("service screens", BuildServiceScreens);

}  // namespace kvcontent
