// The sample database: 249 fictional teams and 5229 fictional players generated from the word parts
// and seed of content/database/generator.txt into "res_db.pak" ("db_team.bin", "db_player.bin",
// "db_name.bin" and the 16-bit "db_jp_name.bin"); team names and abbreviations become texts 503 + id
// and 752 + id of the text step. Squads are in formation order: goalkeeper, four defenders, four
// midfielders, two forwards, then the bench.
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentBuilder.h"
#include "DataBaseWriter.h"
#include "TextWriter.h"

namespace kvcontent {

using namespace DataBaseFormat;

namespace {

// A small deterministic generator (splitmix64): the same seed gives the same database everywhere.
struct Rng {
    uint64_t state;
    // The result depends only on the seed and on how many draws came before, so an added or
    // removed draw changes everything generated after it.
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: Range(0, 9) takes the remainder by 10. hi = lo - 1 would divide by
    // zero, so hi must not be below lo.
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool Chance(int percent) { return Range(0, 99) < percent; }
    // v must not be empty, or the remainder is taken by zero; ReadParts refuses a source that
    // leaves a required list empty.
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[Next() % v.size()];
    }
};

typedef std::map<std::string, std::vector<std::string>> Parts;

// A line is a key, a colon and words; a key that comes again adds to its list. The required lists
// are tested here because the later code uses at() and Pick without tests of its own.
bool ReadParts(const Context& ctx, Parts& parts, uint64_t& seed) {
    std::vector<uint8_t> bytes;
    if (!ctx.ReadSource("database/generator.txt", bytes)) {
        std::fprintf(stderr, "kvcontent: database/generator.txt is missing\n");
        return false;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon), rest = line.substr(colon + 1);
        std::vector<std::string>& words = parts[key];
        // Special team names may hold spaces, so commas part them.
        char sep = key == "special" ? ',' : ' ';
        std::istringstream w(rest);
        for (std::string word; std::getline(w, word, sep);) {
            size_t a = word.find_first_not_of(' '), b = word.find_last_not_of(' ');
            if (a != std::string::npos) words.push_back(word.substr(a, b - a + 1));
        }
    }
    const char* required[] = {"nation-start", "nation-end", "town-start", "town-end",      "club-after",
                              "club-before",  "special",    "initial",    "surname-start", "surname-end"};
    for (const char* k : required) {
        if (parts[k].empty()) {
            std::fprintf(stderr, "kvcontent: database/generator.txt has no %s\n", k);
            return false;
        }
    }
    // Teams 60 to 68 take names 0 to 8 and teams 246 to 248 take names 9 to 11.
    if (parts["special"].size() < 12) {
        std::fprintf(stderr, "kvcontent: database/generator.txt needs 12 special teams\n");
        return false;
    }
    seed = parts["seed"].empty() ? 1 : std::stoull(parts["seed"][0]);
    return true;
}

std::string Lower(std::string s) {
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] - 'A' + 'a');
    return s;
}

// A unique word of a start and an ending.
std::string UniqueStem(Rng& rng, const Parts& p, const char* start, const char* end, std::set<std::string>& used) {
    // The length is tested first, so a stem that is too long is not marked as used. The lists must
    // offer enough different stems of up to 12 characters, since the loop has no other end.
    for (;;) {
        std::string s = Lower(rng.Pick(p.at(start)) + rng.Pick(p.at(end)));
        if (s.size() <= 12 && used.insert(s).second) return s;
    }
}

// Takes the first three letters in upper case, padded with X. While the result is taken, the third
// letter is replaced by the next of the stem, then by one counted from the alphabet: Barano tries
// BAR, BAA, BAN, BAO, BAG. The first two letters stay, so at most 26 teams can share them.
std::string Abbreviation(const std::string& stem, std::set<std::string>& used) {
    std::string letters;
    for (char c : stem)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters += static_cast<char>(c & ~0x20);
    while (letters.size() < 3) letters += 'X';
    std::string a = letters.substr(0, 3);
    for (size_t i = 3; !used.insert(a).second; ++i) {
        a[2] = i < letters.size() ? letters[i] : static_cast<char>('A' + (i % 26));
    }
    return a;
}

struct TeamPlan {
    std::string name, abbr;
    int abilityLo, abilityHi;
};

// National teams and clubs share one set of stems, so a town never repeats a nation's name.
std::vector<TeamPlan> PlanTeams(Rng& rng, const Parts& p) {
    std::vector<TeamPlan> teams(TEAM_COUNT);
    std::set<std::string> stems, abbrs;
    for (int t = 0; t < TEAM_COUNT; ++t) {
        TeamPlan& plan = teams[t];
        std::string stem;
        if (t < 60) {  // national teams
            stem = UniqueStem(rng, p, "nation-start", "nation-end", stems);
            plan.name = stem;
            plan.abilityLo = t < 32 ? 66 : 60;
            plan.abilityHi = t < 32 ? 86 : 80;
        } else if (t < 69 || t >= 246) {  // the special teams
            plan.name = p.at("special")[t < 69 ? t - 60 : 9 + t - 246];
            stem = plan.name;
            plan.abilityLo = 80;
            plan.abilityHi = 90;
        } else {  // clubs by league; the other clubs play a grade lower
            stem = UniqueStem(rng, p, "town-start", "town-end", stems);
            // 0 to 4 puts the club word after the town, 5 to 7 before it, 8 and 9 leave the town
            // alone. A name over NAME_MAX falls through to the next form.
            int form = rng.Range(0, 9);
            std::string after = stem + " " + rng.Pick(p.at("club-after"));
            std::string before = rng.Pick(p.at("club-before")) + " " + stem;
            plan.name = form < 5 && after.size() <= NAME_MAX    ? after
                        : form < 8 && before.size() <= NAME_MAX ? before
                                                                : stem;
            bool top = t < 109 || (t >= 129 && t < 149);
            plan.abilityLo = t >= 223 ? 58 : top ? 66 : 62;
            plan.abilityHi = t >= 223 ? 74 : top ? 86 : 82;
        }
        plan.abbr = Abbreviation(stem, abbrs);
    }
    return teams;
}

uint8_t Clamp(int v, int lo, int hi) { return static_cast<uint8_t>(v < lo ? lo : v > hi ? hi : v); }

// Detailed positions of the 21 squad places in formation order (0 goalkeeper, 1-4 defence, 5-8
// midfield, 9-10 attack, then the bench).
const uint16_t s_SquadPos[DEFAULT_SQUAD] = {0x1, 0x2, 0x10, 0x20, 0x4,   0x80,  0x40,   0x200,  0x100,  0x400, 0x800,
                                            0x1, 0x6, 0x30, 0x8,  0x240, 0x180, 0x1000, 0x2400, 0x1800, 0x4000};

SDbPlayerRecord MakePlayer(Rng& rng, int slot, int teamAbility) {
    SDbPlayerRecord r;
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.m_szShort, sizeof r.m_szShort, "%u", static_cast<unsigned>(slot + 1) % 1000u);  // the shirt number
    // Days stop at 28 so that every month has them. By the reckoning of the database checks these
    // years give ages 17 to 34.
    r.SetBirthDate(rng.Range(1976, 1992), rng.Range(1, 12), rng.Range(1, 28));
    // 70 in 100 get 0; the rest split 75 to 25, about 22.5% with 1 and 7.5% with 2.
    int foot = rng.Range(0, 99) < 70 ? 0 : rng.Chance(75) ? 1 : 2;
    // The play style (0 to 4, one of the styles the player screens name); the draw keeps its range so
    // that every draw after it stays the same.
    r.m_nValues = static_cast<uint8_t>((rng.Range(0, 9) % 5 << 4) | foot);
    uint16_t pos = s_SquadPos[slot];
    // One in five also gets the next higher position bit: 0x20 becomes 0x60, a defender who counts
    // in midfield too. The two keeper places are left alone, and the mask drops bit 15, into which
    // 0x4000 would move.
    if (rng.Chance(20)) pos |= static_cast<uint16_t>(pos << 1) & (slot == 0 || slot == 11 ? 0 : 0x7FFE);
    SetU16LE(r.m_PosFlags, pos);
    // Bench players, from place 11 on, are 4 lower: in a team of 80 their level is 66 to 81, and
    // each ability then varies by up to 9 around it.
    int level = teamAbility + rng.Range(-10, 5) - (slot >= 11 ? 4 : 0);
    int sum = 0;
    for (int a = 0; a < 9; ++a) sum += r.m_Abilities[a] = Clamp(level + rng.Range(-9, 9), 35, 97);
    r.m_nRatings3 = static_cast<uint8_t>((rng.Range(0, 3) << 6) | (rng.Range(0, 3) << 4) | (rng.Range(0, 3) << 2));
    bool keeper = pos & 1;
    bool defender = pos & 0x403E;
    // The database checks want keepers taller on average and all heights within 160 to 205 cm;
    // these ranges must stay in step with that.
    int height = keeper ? rng.Range(184, 198) : defender ? rng.Range(176, 195) : rng.Range(167, 190);
    r.m_Abilities2[0] = static_cast<uint8_t>(height);
    r.m_Abilities2[1] = static_cast<uint8_t>(height - 100 + rng.Range(-7, 6));
    for (int s = 0; s < 8; ++s)
        if (rng.Chance(12)) r.m_nSkills |= static_cast<uint8_t>(1 << s);
    r.m_nFlag = rng.Chance(5) ? 1 : 0;
    // The value grows with the square of the average above 40: an average of 70 gives 30 * 30 / 6
    // = 150, plus up to 25. Averages of 40 or less take the other branch, since their square would
    // rise again.
    int avg = sum / 9 - 40;
    int value = avg > 0 ? avg * avg / 6 + rng.Range(0, 25) : rng.Range(5, 25);
    SetU16LE(r.m_MarketValue, value < 5 ? 5 : value > 900 ? 900 : value);
    return r;
}

// Retries until the name fits NAME_MAX. Repeats are allowed; the commentary step ranks surnames by
// how often they occur.
std::string PlayerName(Rng& rng, const Parts& p) {
    for (;;) {
        std::string surname = Lower(rng.Pick(p.at("surname-start")) +
                                    (rng.Chance(25) ? Lower(rng.Pick(p.at("surname-start"))) : std::string()) +
                                    rng.Pick(p.at("surname-end")));
        std::string name = rng.Pick(p.at("initial")) + ". " + surname;
        if (name.size() <= NAME_MAX) return name;
    }
}

// Plans all teams first, then fills teams and players in turn from the same generator. Players are
// appended team by team, so place s of team t is player t * 21 + s, the order the checks read.
bool BuildDataBase(Context& ctx) {
    Parts parts;
    uint64_t seed = 1;
    if (!ReadParts(ctx, parts, seed)) return false;
    Rng rng{seed};
    std::vector<TeamPlan> plans = PlanTeams(rng, parts);

    std::vector<SDbTeamRecord> teams(TEAM_COUNT);
    std::vector<SDbPlayerRecord> players;
    std::vector<std::string> names;
    for (int t = 0; t < TEAM_COUNT; ++t) {
        SDbTeamRecord& r = teams[t];
        std::memset(&r, 0, sizeof r);
        // Attributes 1 to 4 are the kit colours (home shirt, home shorts, away shirt, away shorts).
        int home = rng.Range(0, 15), away = (home + rng.Range(4, 11)) % 16;
        // The away colour is 4 to 11 steps on, modulo 16, so it never equals the home colour: home
        // 14 with step 5 gives 3, packed as 0xE3.
        r.m_nAttr13 = static_cast<uint8_t>((home << 4) | away);
        r.m_nAttr24 = static_cast<uint8_t>((rng.Range(0, 15) << 4) | rng.Range(0, 15));
        r.m_nAttr56 = static_cast<uint8_t>((rng.Range(1, 9) << 4) | rng.Range(1, 9));
        r.m_nFormation = static_cast<uint8_t>(rng.Range(0, 23));
        int ability = rng.Range(plans[t].abilityLo, plans[t].abilityHi);
        r.m_nRatings[0] = static_cast<uint8_t>(ability);
        for (int i = 1; i < 8; ++i) r.m_nRatings[i] = Clamp(ability + rng.Range(-8, 8), 40, 99);
        // 249 names fill texts 503 to 751, so the abbreviations follow at 752 without overlap.
        ctx.generatedTexts[503 + t] = plans[t].name;
        ctx.generatedTexts[752 + t] = plans[t].abbr;
        for (int slot = 0; slot < DEFAULT_SQUAD; ++slot) {
            players.push_back(MakePlayer(rng, slot, ability));
            names.push_back(PlayerName(rng, parts));
        }
    }
    std::vector<uint8_t> playerBin, nameBin;
    kvtools::WriteDbPlayers(players, names, playerBin, nameBin);
    ctx.AddRecord("res_db.pak", "db_team.bin", kvtools::WriteDbTeam(teams));
    ctx.AddRecord("res_db.pak", "db_player.bin", std::move(playerBin));
    ctx.AddRecord("res_db.pak", "db_name.bin", std::move(nameBin));
    std::vector<std::vector<uint16_t>> wide;
    for (const std::string& n : names) wide.push_back(kvtools::ToGlyphCodes16(n));
    ctx.AddRecord("res_db.pak", "db_jp_name.bin", kvtools::BuildTextFile16(wide));
    // The commentary step makes its surname table from this list, so it has to run after this one.
    ctx.playerNames = names;
    return true;
}

}  // namespace

// Before the texts (step 10), which take the team names from the context.
KV_CONTENT_STEP(kDatabaseStep, BuildDataBase);

}  // namespace kvcontent
