/*
 * Turns the command line into an Options in two passes and composes the usage text. Parse looks
 * each option word up in kOptions and hands an Args cursor to that entry's handler, which takes
 * its values and leaves the cursor on the last word it used, where Parse resumes. Only when all
 * words are read do the kRefusals run, so the order of options on the line does not affect which
 * combinations are refused. A failure at any point stops the parse with its reason in error, and o
 * may by then be partly filled.
 */
#include "CommandLine.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "ToolUsage.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"

namespace kvmatch {

namespace {

// Accepts a decimal number only when the whole word is one: strtol leaves end at the first
// character it could not use, so "12x" stops at the x and is refused. s must not be null; out is
// written only on success.
bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // An empty word needs its own test, because strtol then leaves end on the terminating zero, as
    // it does after a complete number. The limits keep the cast to int exact, and they also catch
    // overflow, where strtol returns the largest or smallest long.
    if (!*s || *end || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

// The words of the command line after the option being read.
struct Args {
    int argc;
    char** argv;
    int at;              // the option's own word
    std::string option;  // its name
    // Steps to the next word and returns it. At the end of the line it returns null and leaves at
    // where it was, so at is always the last word consumed.
    const char* Next() { return at + 1 < argc ? argv[++at] : nullptr; }
};

// An option's handler reads its values from args into o; false with the reason in error.
typedef bool (*Read)(Options& o, Args& args, std::string& error);

// One row of kOptions. Besides describing the option, values decides whether Parse insists on a
// following word before it calls read.
struct Option {
    const char* name;
    const char* values;  // what follows it, "" for none
    Read read;
};

// Returns true so that a handler can end with it. In "Number(...) && Set(o.stepGiven)" the mark is
// set only after a valid number, and it tells a given --step 66 from the default 66, which the
// refusals need to know.
bool Set(bool& flag) {
    flag = true;
    return true;
}

// The option's value as a number from lo to hi.
bool Number(Args& args, int lo, int hi, int& out, std::string& error) {
    // Not null, because Parse has already checked that a word follows an option with a non-empty
    // values text.
    const char* v = args.Next();
    int n = 0;
    if (!ParseInt(v, n)) {
        error = args.option + " takes a number, not " + v;
        return false;
    }
    if (n < lo || n > hi) {
        error = args.option + " " + v + " is out of range";
        return false;
    }
    // The caller's field keeps its default until the value has passed both tests.
    out = n;
    return true;
}

// Takes the next word as it stands, even one that begins with dashes; whether it names a usable
// file or folder is not checked here.
bool Text(Args& args, std::string& out) {
    out = args.Next();
    return true;
}

bool RenderEvery(Options& o, Args& args, std::string& error) {
    const char* every = args.Next();
    const char* dir = args.Next();
    // Parse guarantees only the first of the two words, so a missing folder is caught here. A
    // count of 0 is refused because renderEvery at 0 means that no pictures are wanted.
    if (!dir || !ParseInt(every, o.renderEvery) || o.renderEvery < 1) {
        error = "--render-every takes a count of updates from 1 and a folder";
        return false;
    }
    o.renderDir = dir;
    return true;
}

bool Pairs(Options& o, Args& args, std::string& error) {
    const char* v = args.Next();
    if (std::strcmp(v, "random") != 0) {
        error = std::string("--pairs takes random, not ") + v;
        return false;
    }
    return Set(o.randomPairs);
}

// The limits are those of ParseInt, so a number that parses is in range. A negative seed wraps
// round on the cast: -1 becomes 4294967295 with a 32-bit unsigned.
bool Seed(Options& o, Args& args, std::string& error) {
    int n = 0;
    if (!Number(args, -1000000000, 1000000000, n, error)) return false;
    o.seed = static_cast<unsigned>(n);
    return true;
}

// Team ids count from 0, so the last one is one below the number of teams; --home and --away share
// this limit.
constexpr int kLastTeam = DataBaseFormat::TEAM_COUNT - 1;

// clang-format off
const Option kOptions[] = {
    {"--lineups",      "",      [](Options& o, Args&, std::string&) { return Set(o.lineups); }},
    {"--referee",      "",      [](Options& o, Args&, std::string&) { return Set(o.referee); }},
    {"--open-play",    "",      [](Options& o, Args&, std::string&) { return Set(o.openPlay); }},
    {"--check",        "",      [](Options& o, Args&, std::string&) { return Set(o.check); }},
    {"--match",        "",      [](Options& o, Args&, std::string&) { return Set(o.match); }},
    {"--json",         "",      [](Options& o, Args&, std::string&) { return Set(o.json); }},
    {"--trace",        "",      [](Options& o, Args&, std::string&) { return Set(o.trace); }},
    {"--digest",       "",      [](Options& o, Args&, std::string&) { return Set(o.digest); }},
    {"--render-every", "K DIR", RenderEvery},
    {"--res",          "DIR",   [](Options& o, Args& a, std::string&) { return Text(a, o.res); }},
    {"--scenario",     "FILE",  [](Options& o, Args& a, std::string&) { return Text(a, o.scenario); }},
    {"--keys",         "FILE",  [](Options& o, Args& a, std::string&) { return Text(a, o.keys); }},
    {"--updates",      "N",     [](Options& o, Args& a, std::string& e) { return Number(a, 0, kMaxUpdates, o.updates, e); }},
    {"--seed",         "S",     Seed},
    {"--matches",      "K",     [](Options& o, Args& a, std::string& e) { return Number(a, 1, 100000, o.matches, e); }},
    {"--home",         "TEAM",  [](Options& o, Args& a, std::string& e) { return Number(a, 0, kLastTeam, o.home, e); }},
    {"--away",         "TEAM",  [](Options& o, Args& a, std::string& e) { return Number(a, 0, kLastTeam, o.away, e); }},
    {"--step",         "MS",    [](Options& o, Args& a, std::string& e) { return Number(a, 1, 1000, o.step, e) && Set(o.stepGiven); }},
    {"--ai-type",      "T",     [](Options& o, Args& a, std::string& e) { return Number(a, 0, 9, o.aiType, e) && Set(o.aiTypeGiven); }},
    {"--difficulty",   "D",     [](Options& o, Args& a, std::string& e) { return Number(a, 0, 3, o.difficulty, e); }},
    {"--time-type",    "T",     [](Options& o, Args& a, std::string& e) { return Number(a, 0, 4, o.timeType, e); }},
    {"--match-type",   "M",     [](Options& o, Args& a, std::string& e) { return Number(a, 0, 3, o.matchType, e); }},
    {"--shoot-out",    "0|1",   [](Options& o, Args& a, std::string& e) { return Number(a, 0, 1, o.shootOut, e); }},
    {"--stadium",      "S",     [](Options& o, Args& a, std::string& e) { return Number(a, 0, 12, o.stadium, e); }},
    {"--weather",      "W",     [](Options& o, Args& a, std::string& e) { return Number(a, 0, 2, o.weather, e); }},
    {"--night",        "0|1",   [](Options& o, Args& a, std::string& e) { return Number(a, 0, 1, o.night, e); }},
    {"--monkey",       "SEED",  [](Options& o, Args& a, std::string& e) { return Number(a, 0, 1000000000, o.monkey, e); }},
    {"--fps",          "N",     [](Options& o, Args& a, std::string& e) { return Number(a, 1, 100, o.fps, e) && Set(o.fpsGiven); }},
    {"--pairs",        "random", Pairs},
};
// clang-format on

// The combinations refused, checked in this order once every option is read.
struct Refusal {
    // A plain function pointer, which the lambdas of kRefusals convert to because they capture
    // nothing. It returns true when the combination is to be refused.
    bool (*refused)(const Options& o);
    const char* error;
};
// clang-format off
const Refusal kRefusals[] = {
    {[](const Options& o) { return o.renderEvery && (o.lineups || !o.scenario.empty() || o.matches > 0); },
     "--render-every draws the trace, --match, --referee or --open-play"},
    {[](const Options& o) { return o.stepGiven && o.WholeMatches(); },
     "--step goes with the trace, --referee, --open-play and --scenario; a whole match takes --fps"},
    {[](const Options& o) { return o.fpsGiven && !o.WholeMatches(); }, "--fps goes with --match or --matches"},
    {[](const Options& o) { return o.randomPairs && !o.WholeMatches(); }, "--pairs goes with --match or --matches"},
    {[](const Options& o) { return o.check && !o.openPlay; }, "--check goes with --open-play"},
    {[](const Options& o) { return (o.json || o.trace || o.digest) && !o.WholeMatches(); },
     "--json, --trace and --digest go with --match or --matches"},
    {[](const Options& o) { return !o.keys.empty() && o.monkey >= 0; }, "choose one of --keys and --monkey"},
    {[](const Options& o) {
         // Each mode adds 1, and more than 1 is a conflict. --match, --matches, --keys and
         // --monkey all come in through WholeMatches as a single 1, so --keys with --matches 3
         // passes. --match with --matches 3 would also count once, and the last term raises it to
         // 2 so that it is refused.
         return o.lineups + o.referee + o.openPlay + !o.scenario.empty() + o.WholeMatches() + (o.match && o.matches) > 1;
     },
     "choose one of --lineups, --referee, --open-play, --scenario, --match and --matches"},
};
// clang-format on

const Option* Find(const std::string& name) {
    // Names must match in full; abbreviations and the form "--seed=5" are not found.
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

}  // namespace

// Expects o to hold its defaults, since only the options named on the line are written. When an
// option is repeated, the later value replaces the earlier one.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const Option* option = Find(argv[i]);
        if (!option) {
            error = kvtools::UnknownArgument(argv[i]);
            return false;
        }
        // Checks for one word only. This keeps Next from returning null to the handlers that take
        // a single value.
        if (*option->values && i + 1 >= argc) {
            error = std::string(argv[i]) + " needs a value";
            return false;
        }
        Args args{argc, argv, i, argv[i]};
        if (!option->read(o, args, error)) return false;
        // Resumes at the last word the handler used, and the loop's own step moves on to the next
        // option. With "--render-every 5 out" at words 1 to 3, at ends on 3 and word 4 is read
        // next.
        i = args.at;
    }
    // The first refusal that applies gives the message, so the order of kRefusals decides what is
    // reported when several do.
    for (const Refusal& r : kRefusals)
        if (r.refused(o)) {
            error = r.error;
            return false;
        }
    // Tested on the final values, defaults included: "--home 1" alone is refused, because away is
    // 1 unless given.
    if (o.home == o.away) {
        error = "home and away are the same team (" + std::to_string(o.home) + ")";
        return false;
    }
    return true;
}

// The limits in the text are filled in from the constants the parser uses, so the two cannot drift
// apart: kMaxUpdates prints as 192000 and kWholeMatchUpdates as 48000. snprintf cuts off whatever
// does not fit in the buffer, so a longer text needs a larger one.
int PrintUsage(bool help, const std::string& error) {
    char usage[4096];
    std::snprintf(usage, sizeof usage,
                  "usage: kvmatch --updates N --seed S [--home TEAM] [--away TEAM] [--res DIR] [--step MS] "
                  "[--ai-type T]\n"
                  "       kvmatch --lineups | --referee | --scenario FILE [--seed S] [--home TEAM] [--away TEAM]\n"
                  "               [--time-type 0-4] [--match-type 0-3] [--shoot-out 0|1]\n"
                  "       kvmatch --open-play [--check] [--updates N] [--seed S] [--difficulty 0-3] and the above\n"
                  "       kvmatch --match | --matches K [--pairs random] [--json] [--trace] [--seed S] [--fps N]\n"
                  "               [--difficulty 0-3] and the above\n"
                  "       kvmatch --keys FILE | --monkey SEED [--matches K] and the options of --match\n"
                  "  with any: [--stadium 0-12] [--weather 0-2] [--night 0|1] [--render-every K DIR]\n"
                  "  --render-every: the match drawn every K updates into DIR as 800 x 480 PNGs (trace, --match,\n"
                  "    --referee, --open-play)\n"
                  "  --step MS: the time an update stands for in the trace, --referee, --open-play and scenarios (66)\n"
                  "  --open-play: both sides computer from a kick-off (difficulty 3 unless given); --check stops at\n"
                  "    the first broken invariant of open play and exits 1\n"
                  "  --match: a whole computer match as the game plays one, from the entrance to the final whistle,\n"
                  "    then its statistics; --matches K: K of them from seeds S, S + 1, ... and a summary; --pairs\n"
                  "    random: each match's teams drawn from its seed; --json: one object a match; --trace: every\n"
                  "    event as it happens; --digest: a line of the match's state after every update (two runs of\n"
                  "    one match agree line for line); --fps N: the frame rate of the virtual clock (30, the\n"
                  "    game's own);\n"
                  "    the difficulty is a new save's (0) unless given\n"
                  "  --keys FILE: the user plays side 0, his keys held from the update of each line \"UPDATE KEYS\"\n"
                  "    (names as right+sprint, or a number); --monkey SEED: random keys and gestures instead\n"
                  "  N: 0 to %d updates, four times the %d of the longest whole match\n"
                  "  TEAM: a team id of the database, 0 to %d (home 0 and away 1 unless given); the two differ\n",
                  kMaxUpdates, kWholeMatchUpdates, DataBaseFormat::TEAM_COUNT - 1);
    return kvtools::PrintUsage("kvmatch", usage, help, error);
}

}  // namespace kvmatch
