/*
 * Compiles the text source of the touch layouts to their binary file. ParseTouchSource reads line
 * by line, and each "list L page P" header selects the block that the following regions are added
 * to. BuildTouchFile then writes the blocks in fixed order, whatever their order in the source.
 * Parsing stops at the first bad line, and the layout keeps the regions read before it.
 */
#include "TouchWriter.h"
#include <cstdlib>
#include <sstream>

namespace kvtools {

namespace {

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Accepts a whole decimal word that fits int16_t, which makes the later casts lossless. *end
// rejects trailing characters as in "12x", and v is unchanged on failure.
bool Int(const std::string& word, int& v) {
    char* end = nullptr;
    long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || n < -32768 || n > 32767) return false;
    v = static_cast<int>(n);
    return true;
}

}  // namespace

bool ParseTouchSource(const std::string& text, TouchLayout& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0, list = -1, page = -1;
    // Kept apart from the blocks because a block may be given with no regions, and a second header
    // for it must still be refused.
    bool given[TouchFormat::LISTS][TouchFormat::PAGES] = {};
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        std::string comment = hash == std::string::npos ? "" : line.substr(hash + 1);
        // Without a '#', hash is npos and substr takes the whole line. A trailing CR needs no care
        // here, since it counts as white space when the words are split.
        const std::string body = line.substr(0, hash);
        while (!comment.empty() && comment[0] == ' ') comment.erase(0, 1);
        while (!comment.empty() && (comment.back() == ' ' || comment.back() == '\r')) comment.pop_back();
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // Blank lines and lines with only a comment end here, but they have been counted, so line
        // numbers in errors stay right.
        if (w.empty()) continue;
        if (w[0] == "list") {
            if (w.size() != 4 || w[2] != "page" || !Int(w[1], list) || !Int(w[3], page))
                return fail("expected \"list L page P\"");
            if (list < 0 || list >= TouchFormat::LISTS || page < 0 || page >= TouchFormat::PAGES)
                return fail("no such list or page");
            if (given[list][page]) return fail("the block is given twice");
            given[list][page] = true;
            continue;
        }
        // list stays -1 until a header has been read, so this also protects the array access
        // below.
        if (list < 0) return fail("a region before the first \"list L page P\"");
        int v[6];
        if (w.size() != 6) return fail("expected \"X Y W H ACTION PARAM # what it is\"");
        for (int i = 0; i < 6; ++i)
            if (!Int(w[i], v[i])) return fail("\"" + w[i] + "\" is not a 16-bit number");
        if (comment.empty()) return fail("a region needs a comment saying what it is");
        std::vector<TouchRegion>& block = out.blocks[list][page];
        // Checked before adding, so a block may hold exactly MAX_REGIONS.
        if (static_cast<int>(block.size()) >= TouchFormat::MAX_REGIONS)
            return fail("more than " + std::to_string(TouchFormat::MAX_REGIONS) + " regions in one list");
        TouchRegion r;
        r.r = {static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
               static_cast<int16_t>(v[3]), static_cast<int16_t>(v[4]), static_cast<int16_t>(v[5])};
        r.comment = comment;
        // Keeps the source line with the region, so that later messages can point to it.
        r.line = number;
        block.push_back(r);
    }
    return true;
}

std::vector<uint8_t> BuildTouchFile(const TouchLayout& layout) {
    std::vector<uint8_t> out;
    for (int list = 0; list < TouchFormat::LISTS; ++list)
        for (int page = 0; page < TouchFormat::PAGES; ++page) {
            const std::vector<TouchRegion>& block = layout.blocks[list][page];
            // An empty block still writes its count of 0; leaving it out would shift every block
            // after it. A block takes 4 bytes plus 12 for each region, so two regions make 28.
            PutLE(out, static_cast<uint32_t>(block.size()), 4);
            for (const TouchRegion& t : block)
                for (int16_t v : {t.r.x, t.r.y, t.r.w, t.r.h, t.r.action, t.r.param})
                    PutLE(out, static_cast<uint16_t>(v), 2);
        }
    return out;
}

}  // namespace kvtools
