// kvcomp COMMAND [options]: starts, plays and shows a competition or a career over the game's own store
// and save file, without the game's screens.
//   new --type T --team ID [--seed S] [--teams A,B,...] [--third-place]
//       T: 0 to 5 a cup, 6 to 14 a league, 15 the game's own league, 16 the club career, 22 the league
//       cup, or friendly
//   new --type 17 --name NAME --pos P --nation N --league L [--seed S] [--team ID]
//       the single-player career: the hero and his first club (one of three offers)
//   play [--rounds N | --to-end] [--user-result H-A [--shootout home|away]]
//   day [--days N | --to-season-end]      a career's next match day (and a season's end)
//   buy ID, sell ID                       the club career's purchases and releases
//   offers, accept TEAM                   the single-player career's transfer window
//   show [round [N] | table | groups | bracket | scorers | top | bans | awards | mine | career | hero]
//        [--competition league|league-cup|champions-cup|friendlies|world-cup]
// Every command takes --home DIR (the user's folder, the game's by default) and --res DIR (the content,
// by default the sample content built beside kvcomp).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Session.h"
#include "ToolUsage.h"

namespace {

using kvcomp::Options;

struct Command {
    const char* name;
    const char* usage;
    int (*run)(kvcomp::Session&, const Options&);
};
const Command kCommands[] = {
    {"new",
     "--type T --team ID [--seed S] [--teams A,B,...] [--third-place]\n"
     "      (T: 0 to 5 a cup, 6 to 14 a league, 15 the game's own league, 16 the club career, 22 the league\n"
     "      cup, or friendly)\n"
     "  kvcomp new --type 17 --name NAME --pos P --nation N --league L [--seed S] [--team ID]\n"
     "      (the single-player career: P the position bit 1 to 13, N a national team 0 to 59, L a league 5 to 12)",
     kvcomp::RunNew},
    {"play", "[--rounds N | --to-end] [--user-result H-A [--shootout home|away]]", kvcomp::RunPlay},
    {"day", "[--days N | --to-season-end]", kvcomp::RunDay},
    {"buy", "PLAYER-ID", kvcomp::RunBuy},
    {"sell", "PLAYER-ID", kvcomp::RunSell},
    {"offers", "", kvcomp::RunOffers},
    {"accept", "TEAM", kvcomp::RunAccept},
    {"show",
     "[round [N] | table | groups | bracket | scorers | top | bans | awards | mine | career | hero]\n"
     "      [--competition league|league-cup|champions-cup|friendlies|world-cup]",
     kvcomp::RunShow},
};

int Usage(const std::string& error, bool help = false) {
    std::string usage = "usage: kvcomp COMMAND [--home DIR] [--res DIR] ...\n";
    for (const Command& c : kCommands) usage += std::string("  kvcomp ") + c.name + " " + c.usage + "\n";
    return kvtools::PrintUsage("kvcomp", usage.c_str(), help, error);
}

bool ParseInt(const char* s, long lo, long hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseList(const std::string& s, std::vector<int>& out) {
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string item = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int v = 0;
        if (!ParseInt(item.c_str(), 0, 248, v)) return false;
        out.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !out.empty();
}

bool ParseResult(const char* s, Options& o) {
    const char* dash = std::strchr(s, '-');
    if (!dash) return false;
    std::string home(s, dash);
    return ParseInt(home.c_str(), 0, 99, o.homeGoals) && ParseInt(dash + 1, 0, 99, o.awayGoals);
}

// False with what is wrong in error.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    if (argc < 2) {
        error = "a command is missing";
        return false;
    }
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a.compare(0, 2, "--")) {
            o.words.push_back(a);
            continue;
        }
        if (a == "--to-end") {
            o.toEnd = true;
            continue;
        }
        if (a == "--to-season-end") {
            o.toSeasonEnd = true;
            continue;
        }
        if (a == "--third-place") {
            o.thirdPlace = true;
            continue;
        }
        if (!kvtools::OneOf(
                a, {"--home", "--res", "--type", "--team", "--seed", "--teams", "--rounds", "--days", "--competition",
                    "--name", "--pos", "--nation", "--league", "--user-result", "--shootout"})) {
            error = kvtools::UnknownArgument(a);
            return false;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        const char* v = argv[++i];
        int n = 0;
        if (a == "--home")
            o.home = v;
        else if (a == "--res")
            o.res = v;
        else if (a == "--type")
            o.type = v;
        else if (a == "--team" && ParseInt(v, 0, 248, n))
            o.team = n;
        else if (a == "--seed" && ParseInt(v, 0, 2147483647L, n))
            o.seed = static_cast<unsigned>(n);
        else if (a == "--teams" && ParseList(v, o.teams))
            continue;
        else if (a == "--rounds" && ParseInt(v, 1, 1000, n))
            o.rounds = n;
        else if (a == "--days" && ParseInt(v, 1, 100000, n))
            o.days = n;
        else if (a == "--competition")
            o.competition = v;
        else if (a == "--name")
            o.name = v;
        else if (a == "--pos" && ParseInt(v, 0, 255, n))
            o.pos = n;
        else if (a == "--nation" && ParseInt(v, 0, 255, n))
            o.nation = n;
        else if (a == "--league" && ParseInt(v, 0, 255, n))
            o.league = n;
        else if (a == "--user-result" && ParseResult(v, o))
            o.hasResult = true;
        else if (a == "--shootout" && (std::strcmp(v, "home") == 0 || std::strcmp(v, "away") == 0))
            o.shootOut = v;
        else {
            error = a + " " + v + " is not a value it takes";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (kvtools::AskedForHelp(argc, argv)) return Usage("", true);
    Options o;
    std::string wrong;
    if (!Parse(argc, argv, o, wrong)) return Usage(wrong);
    for (const Command& c : kCommands) {
        if (o.command != c.name) continue;
        kvcomp::Session session;
        std::string error;
        if (!session.Open(o, error)) {
            std::fprintf(stderr, "kvcomp: %s\n", error.c_str());
            return 1;
        }
        return c.run(session, o);
    }
    return Usage(kvtools::UnknownCommand(o.command));
}
