// The commentator's name calls: the 615-entry surname table of the match (16-byte lower-case
// surnames, NUL-padded and sorted, ".1" and ".2" marking further recordings of one name) with its
// parallel sound numbers, made from the sample database's surnames, and one short synthetic call per
// entry ("sound/vfx_team_kv_player000.wav" onwards: sound 154 + its number). The most common surnames
// get the most recordings. --name-table writes the table as a source of the game.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "WavWriter.h"

namespace kvcontent {

namespace {

constexpr int kEntries = 615, kEntryBytes = 16;
// Surnames by rank of commonness: the first kThree get three recordings, the next kTwo two.
constexpr int kThree = 10, kTwo = 15;
constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

std::string Surname(const std::string& name) {
    const size_t space = name.rfind(' ');
    std::string s = space == std::string::npos ? name : name.substr(space + 1);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct Entry {
    std::string key;  // "barano", "barano.1"
    std::string surname;
    int variant;
};

std::vector<Entry> ChooseEntries(const std::vector<std::string>& playerNames) {
    std::map<std::string, int> count;
    for (const std::string& n : playerNames) {
        const std::string s = Surname(n);
        bool letters = !s.empty();
        for (char c : s) letters = letters && c >= 'a' && c <= 'z';
        if (letters && s.size() <= kEntryBytes - 3) ++count[s];
    }
    std::vector<std::pair<std::string, int>> ranked(count.begin(), count.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<Entry> entries;
    for (size_t r = 0; r < ranked.size() && static_cast<int>(entries.size()) < kEntries; ++r) {
        const int variants = r < kThree ? 3 : r < kThree + kTwo ? 2 : 1;
        for (int v = 0; v < variants && static_cast<int>(entries.size()) < kEntries; ++v)
            entries.push_back({v ? ranked[r].first + "." + std::to_string(v) : ranked[r].first, ranked[r].first, v});
    }
    // Byte order of the NUL-padded fields, the order the game's binary search expects.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

// A voice saying the surname: a pulse train through two formant resonators per vowel, short noise for
// hissing and stopped consonants, a hum for the voiced ones. The variant changes pitch and tune.
std::vector<uint8_t> NameCall(const std::string& surname, int variant) {
    struct Formant {
        double f1, f2;
    };
    auto vowel = [](char c, Formant& f) {
        switch (c) {
            case 'a': f = {780, 1250}; return true;
            case 'e': f = {520, 1850}; return true;
            case 'i':
            case 'y': f = {310, 2250}; return true;
            case 'o': f = {520, 900}; return true;
            case 'u': f = {340, 800}; return true;
            default: return false;
        }
    };
    const double pitch = 128 + 18 * variant, seg = 0.075;
    std::vector<double> out(static_cast<size_t>(kRate * (seg * (surname.size() + 2))), 0.0);
    uint32_t noise = 12345u + static_cast<uint32_t>(variant) * 977u;
    double phase = 0, y1a = 0, y2a = 0, y1b = 0, y2b = 0;
    Formant cur{500, 1500};
    size_t i = 0;
    for (size_t k = 0; k < surname.size(); ++k) {
        const char c = surname[k];
        Formant f;
        const bool isVowel = vowel(c, f);
        const bool hiss = c == 's' || c == 'z' || c == 'f' || c == 'h' || c == 'j';
        const bool stop = c == 'k' || c == 't' || c == 'p' || c == 'b' || c == 'd' || c == 'g' || c == 'q' || c == 'c';
        const double len = isVowel ? seg * 1.6 : seg * (stop ? 0.6 : 0.9);
        const size_t n = static_cast<size_t>(kRate * len);
        if (!isVowel) f = {300, 1100};
        for (size_t s = 0; s < n && i < out.size(); ++s, ++i) {
            const double t = static_cast<double>(i) / out.size();
            // The tune falls across the name; variant 1 rises at the end, variant 2 stresses the start.
            const double tune = variant == 1 ? 1.0 - 0.25 * t + 0.3 * t * t : 1.08 - 0.3 * t;
            phase += pitch * tune / kRate;
            const double pulse = phase - std::floor(phase) < 0.08 ? 1.0 : 0.0;
            noise = noise * 1664525u + 1013904223u;
            const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
            cur.f1 += (f.f1 - cur.f1) * 0.004;
            cur.f2 += (f.f2 - cur.f2) * 0.004;
            auto resonate = [&](double x, double freq, double& y1, double& y2) {
                const double r = 0.985, w = 2 * kPi * freq / kRate;
                const double y = x + 2 * r * std::cos(w) * y1 - r * r * y2;
                y2 = y1;
                y1 = y;
                return y;
            };
            double src = isVowel ? pulse : (hiss ? 0.0 : stop ? (s < n / 3 ? 0.0 : pulse * 0.5) : pulse * 0.6);
            double v = 0.05 * resonate(src, cur.f1, y1a, y2a) + 0.03 * resonate(src, cur.f2, y1b, y2b);
            if (hiss) v += 0.35 * white;
            if (stop && s >= n / 3 && s < n / 3 + n / 8) v += 0.5 * white;
            const double edge = std::min(1.0, std::min(s / (kRate * 0.01), (n - s) / (kRate * 0.01)));
            out[i] += v * edge;
        }
    }
    out.resize(std::min(out.size(), i + static_cast<size_t>(kRate * 0.05)));
    double peak = 1e-9;
    for (double v : out) peak = std::max(peak, std::fabs(v));
    // 8-bit samples: 615 short calls stay small.
    std::vector<uint8_t> pcm(out.size());
    for (size_t k = 0; k < out.size(); ++k) pcm[k] = static_cast<uint8_t>(128 + std::lround(out[k] / peak * 120));
    return pcm;
}

std::string TableSource(const std::vector<Entry>& entries) {
    std::string s =
        "// The commentator's surname table and the sound number of each entry, written by kvcontent\n"
        "// --name-table from the sample database's surnames: run it again when the database changes.\n"
        "#include \"game/gamestate/CommentaryNames.h\"\n\n"
        "// clang-format off\n"
        "const char g_CommentaryNames[COMMENTARY_NAME_COUNT][COMMENTARY_NAME_SIZE] = {\n";
    for (const Entry& e : entries) s += "    \"" + e.key + "\",\n";
    s += "};\n\nconst uint16_t g_CommentaryNameSounds[COMMENTARY_NAME_COUNT] = {\n";
    for (size_t i = 0; i < entries.size(); i += 12) {
        s += "   ";
        for (size_t k = i; k < std::min(entries.size(), i + 12); ++k) s += " " + std::to_string(k) + ",";
        s += "\n";
    }
    s += "};\n// clang-format on\n";
    return s;
}

bool BuildCommentaryNames(Context& ctx) {
    const std::vector<Entry> entries = ChooseEntries(ctx.playerNames);
    if (static_cast<int>(entries.size()) != kEntries) {
        std::fprintf(stderr, "kvcontent: the database has too few surnames for %d name calls\n", kEntries);
        return false;
    }
    if (!ctx.nameTableOut.empty() && !WriteSourceFile(ctx.nameTableOut, TableSource(entries))) return false;
    if (ctx.outDir.empty()) return true;
    char file[64];
    for (size_t i = 0; i < entries.size(); ++i) {
        std::snprintf(file, sizeof file, "sound/vfx_team_kv_player%03zu.wav", i);
        ctx.AddLoose(file, kvtools::WriteWav8(NameCall(entries[i].surname, entries[i].variant), kRate));
    }
    return true;
}

KV_CONTENT_STEP(kNameTableStep, BuildCommentaryNames);

}  // namespace

}  // namespace kvcontent
