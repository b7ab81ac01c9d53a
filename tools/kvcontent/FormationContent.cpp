// "form.bin": our 24 formations from content/formations.txt, with the pitch grid and derived zone spots.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "FormationWriter.h"

namespace {

// "4-2-3-1" gives 4 defenders, 5 midfielders and 1 attacker; letters after the digits name variants.
bool LinesFromName(const std::string& name, int& d, int& m, int& a) {
    std::vector<int> parts;
    std::stringstream ss(name);
    std::string tok;
    while (std::getline(ss, tok, '-')) {
        // Only the first character of each part counts, so "4-4-2b" gives 4, 4 and 2. An empty
        // part, as in "4--2", or one that does not start with a digit refuses the name.
        if (tok.empty() || tok[0] < '0' || tok[0] > '9') return false;
        parts.push_back(tok[0] - '0');
    }
    if (parts.size() < 3) return false;
    d = parts.front();
    a = parts.back();
    m = 0;
    // The parts between the first and the last are all midfield lines: 4-2-3-1 adds 2 and 3, while
    // 4-4-2 has just the one 4.
    for (size_t i = 1; i + 1 < parts.size(); ++i) m += parts[i];
    // The lines must add up to the ten spots that follow the name, which base holds below.
    return d + m + a == 10;
}

bool BuildFormations(kvcontent::Context& ctx) {
    std::vector<uint8_t> src;
    if (!ctx.ReadSource("formations.txt", src)) {
        std::fprintf(stderr, "formations.txt: missing\n");
        return false;
    }
    // The grid comes first because BuildFormation is handed this file, grid included, for each
    // line.
    kvtools::FormationFile file = kvtools::DefaultFormationGrid();
    std::stringstream in(std::string(src.begin(), src.end()));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ls(line);
        std::string name;
        ls >> name;
        int d = 0, m = 0, a = 0;
        if (!LinesFromName(name, d, m, a)) {
            std::fprintf(stderr, "formations.txt:%d: bad formation name '%s'\n", lineNo, name.c_str());
            return false;
        }
        int8_t base[10][2];
        for (int p = 0; p < 10; ++p) {
            int x, z;
            char comma;
            // The || stops at the first failed read, so x and z are compared only once both hold a
            // number. The ranges also let the casts to int8_t below keep the value. Blanks around
            // the comma are skipped.
            if (!(ls >> x >> comma >> z) || comma != ',' || x < -16 || x > 16 || z < -10 || z > 10) {
                std::fprintf(stderr, "formations.txt:%d: bad spot %d\n", lineNo, p + 1);
                return false;
            }
            base[p][0] = static_cast<int8_t>(x);
            base[p][1] = static_cast<int8_t>(z);
        }
        file.formations.push_back(kvtools::BuildFormation(d, m, a, base, file));
    }
    if (file.formations.size() != FORM_COUNT) {
        std::fprintf(stderr, "formations.txt: %zu formations, %d expected\n", file.formations.size(), FORM_COUNT);
        return false;
    }
    ctx.AddRecord("res.pak", "form.bin", kvtools::WriteFormationFile(file));
    return true;
}

}  // namespace

KV_CONTENT_STEP("formations", BuildFormations);
