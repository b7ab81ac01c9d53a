// The match animations as a person or the build checks them: kvanim check passes on the built content
// and fails, naming the rule, on copies of it that each break one rule; kvanim sheet draws strips of a
// kick, a header, a keeper's dive and the throw-in (into the test output, for a person to look at);
// the game's hand tables are what kvcontent writes from the recipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "AnimRecipe.h"
#include "HeadlessGame.h"
#include "KeyFrameInfoWriter.h"
#include "M3dfWriter.h"
#include "PackWriter.h"
#include "ToolRun.h"
#include "game/ai/AnimationManager.h"
#include "host/Host.h"
#include "system/ResFile.h"

namespace {

const std::string kSource = KAVRIN_TEST_SOURCE_DIR;

// A command line's exit status and standard output (its errors are left out).
kvtest::ToolResult RunQuiet(const std::string& args) { return kvtest::RunCommand(args + " 2>/dev/null"); }

// The rules a check output names ("rule NAME: ...").
std::set<std::string> RulesNamed(const std::string& out) {
    std::set<std::string> rules;
    // Only a match at the start of the output or of a line counts, so "every rule holds" in the
    // passing message names nothing. 5 is the length of "rule ": for "rule hand rows: ..." at 0
    // the colon is at 14, and 14 - 0 - 5 = 9 characters give "hand rows". A name printed several
    // times enters the set once.
    for (size_t at = out.find("rule "); at != std::string::npos; at = out.find("rule ", at + 1))
        if (at == 0 || out[at - 1] == '\n') rules.insert(out.substr(at + 5, out.find(':', at) - at - 5));
    return rules;
}

std::string ReadText(const std::string& path) {
    std::vector<uint8_t> bytes;
    kvtools::ReadWholeFile(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// A copy of the built content, changed and written into a folder of its own: "res/res.pak" with the
// 138 sets and the records, "content/player/" with the recipe.
struct Content {
    // The keys are full record names, such as "Act\warmup03.anim", and Write puts the records in
    // the pack in the map's order.
    std::map<std::string, std::vector<uint8_t>> sets;  // record name -> bytes
    std::vector<kvtools::KeyFrameRecord> records;
    // Handed to WriteKeyFrameInfo beside the records. It stays -1 except in the fixture that wants
    // a file of 224 records.
    int count = -1;
    // The texts are what Write puts on disk, while recipe is the parsed form that Remake works
    // from. Nothing keeps them in step: a change to actionsText leaves the sets as built, and a
    // Remake leaves the texts alone, which is how a fixture makes the two disagree.
    std::string rigText, actionsText;
    kvtools::AnimRecipe recipe;

    // The action's set remade from the recipe after change.
    void Remake(const std::string& name, const std::function<void(kvtools::AnimAction&)>& change) {
        // The change works on a copy, so c.recipe still holds the action as written. The lookup is
        // dereferenced at once, so the name must be one the recipe has.
        kvtools::AnimAction a = *recipe.Action(name);
        change(a);
        // The key has to match the loaded record's name exactly. Any other spelling would add a
        // set beside the old one instead of replacing it.
        sets["Act\\" + name + ".anim"] = kvtools::M3dfAnimationFile(kvtools::M3dfFileInfo(), {recipe.Format1(a)});
    }

    // Returns the two options that point kvanim at the folder just written, ready to follow
    // "check" on the command line. Failures are reported with EXPECT because gtest's ASSERT macros
    // return without a value and cannot be used in a function that returns a string.
    std::string Write(const std::string& dir) const {
        std::vector<kvtools::PackRecord> pack;
        for (const auto& s : sets) pack.push_back({s.first, s.second});
        pack.push_back({"KeyFrameInfo.dat", kvtools::WriteKeyFrameInfo(records, count)});
        std::string error;
        ::mkdir((dir + "/res").c_str(), 0755);
        EXPECT_TRUE(kvtools::WritePack(dir + "/res/res.pak", pack, CResFile::METHOD_STORED, error)) << error;
        // The parent comes first, since mkdir makes one level only.
        for (const char* d : {"/content", "/content/player"}) ::mkdir((dir + d).c_str(), 0755);
        EXPECT_TRUE(kvtools::WriteWholeFile(dir + "/content/player/rig.txt", {rigText.begin(), rigText.end()}));
        EXPECT_TRUE(
            kvtools::WriteWholeFile(dir + "/content/player/actions.txt", {actionsText.begin(), actionsText.end()}));
        return "--res " + dir + "/res --content " + dir + "/content";
    }
};

// The built content is loaded once for the suite into s_Built: recipe texts from the source
// folder, sets from the built pack, records worked out from the recipe. Tests write it, or a
// changed copy, into a fresh folder and run the kvanim program on that, so what they judge is its
// exit status and its output.
class Kvanim : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Built = new Content();
        Content& c = *s_Built;
        c.rigText = ReadText(kSource + "/content/player/rig.txt");
        c.actionsText = ReadText(kSource + "/content/player/actions.txt");
        std::string error;
        ASSERT_TRUE(c.recipe.Parse(c.rigText, c.actionsText, error)) << error;
        // The records are built from the recipe, not read from the pack, so the fixtures can edit
        // them as plain structures by behaviour number.
        c.records = kvtools::BuildKeyFrameRecords(c.recipe);
        // Has to be set before the pack is opened, because Open is given only the bare file name.
        // The reset at the end keeps this folder from reaching later tests.
        host::GetConfig().resDir = KAVRIN_TEST_RES_DIR;
        CResFile pack;
        ASSERT_EQ(pack.Open("res.pak"), 1);
        // Every action the game names must be in the pack. The first one missing stops the
        // loading, and the message gives its name.
        for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a) {
            const std::string name = std::string("Act\\") + CAnimationManager::szActName[a];
            const _ResIndexEntry* e = pack.FindRecord(name.c_str());
            ASSERT_NE(e, nullptr) << name;
            std::vector<uint8_t> bytes(pack.GetRecordSize(e));
            ASSERT_TRUE(pack.ReadRecord(e, bytes.data(), static_cast<int>(bytes.size()))) << name;
            c.sets[name] = bytes;
        }
        host::ResetConfig();
    }
    static void TearDownTestSuite() {
        delete s_Built;
        s_Built = nullptr;
    }
    // A failed assertion here keeps the test body from running, so a missing tool is reported as
    // such and not as a wrong exit status.
    void SetUp() override { ASSERT_FALSE(kvtest::ToolPath("kvanim").empty()); }

    static Content* s_Built;
};
Content* Kvanim::s_Built = nullptr;

TEST_F(Kvanim, CheckPassesOnTheBuiltContent) {
    const kvtest::ToolResult r =
        RunQuiet(kvtest::ToolPath("kvanim") + " check --res " KAVRIN_TEST_RES_DIR " --content " + kSource + "/content");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "kvanim check: every rule holds\n");
    // The copy the fixtures start from passes too.
    const kvtest::ToolResult copy =
        RunQuiet(kvtest::ToolPath("kvanim") + " check " + s_Built->Write(kvtest::FreshDir("copy")));
    EXPECT_EQ(copy.exitCode, 0) << copy.output;
}

// Each fixture must break its own rule and leave all the others whole, since the set of names
// printed is compared for equality. A new rule in kvanim that also catches one of these changes
// makes that fixture fail.
TEST_F(Kvanim, CheckNamesTheOneRuleEachFixtureBreaks) {
    struct Fixture {
        const char* rule;
        const char* what;
        std::function<void(Content&)> change;
    };
    // Records are picked by behaviour number: 82 is KICK, which the sheet test shows with 16 key
    // frames and contact at key 7, so a contact at key 20 lies past its end. Likewise Throw_In has
    // 39 key frames, and 38 leaves it one short of its hand table.
    const Fixture fixtures[] = {
        {"recipe", "a recipe that does not parse", [](Content& c) { c.actionsText += "action BROKEN 1 loop\n"; }},
        {"sets", "a set missing", [](Content& c) { c.sets.erase("Act\\warmup03.anim"); }},
        {"length", "INJURE too short to loop from key 26",
         [](Content& c) { c.Remake("INJURE", [](kvtools::AnimAction& a) { a.keys = 20; }); }},
        {"hand rows", "a throw-in one key frame shorter than its hand table",
         [](Content& c) { c.Remake("Throw_In", [](kvtools::AnimAction& a) { a.keys = 38; }); }},
        {"hands", "a keeper standing with the ball whose hands do not hold it",
         [](Content& c) {
             // The whole guard action is copied over the standing one, which brings its name and
             // length along, so both are set again afterwards.
             const kvtools::AnimAction guard = *c.recipe.Action("GK_GUARD");
             c.Remake("GK_Stand_With_Ball", [&](kvtools::AnimAction& a) {
                 a = guard;
                 a.name = "GK_Stand_With_Ball", a.keys = 25;
             });
         }},
        {"given rows", "the run with the ball holding it elsewhere at key 30",
         [](Content& c) {
             // Only the text changes, from 3324 to 3300, while the set stays as built, so the two
             // no longer agree. The assertion catches a recipe in which this row was edited;
             // without it the fixture would have nothing to replace. 15 is the length of the text
             // searched for.
             const size_t at = c.actionsText.find("30:0,3324,-1056");
             ASSERT_NE(at, std::string::npos);
             c.actionsText.replace(at, 15, "30:0,3300,-1056");
         }},
        {"records", "a file of 224 records", [](Content& c) { c.count = 224; }},
        {"records", "a touch for a behaviour that never touches the ball",
         [](Content& c) { c.records[0].contact = 5, c.records[0].reach = 600; }},
        {"touch key", "a kick that touches after its last key frame", [](Content& c) { c.records[82].contact = 20; }},
        {"touch", "a kick that reaches a metre further", [](Content& c) { c.records[82].reach += 2560; }},
        {"touch height", "a kick met at head height",
         [](Content& c) { c.records[82].lowHeight = 4000, c.records[82].highHeight = 4500; }},
        {"landing", "a get-up that starts away from where the dive ended",
         [](Content& c) {
             c.Remake("GET_UP", [&](kvtools::AnimAction& a) {
                 // The braces zero whatever is not set below.
                 kvtools::AnimWave shift{};
                 shift.bone = c.recipe.Find("root"), shift.channel = 3;  // tx
                 // A single point at key 0. The wave is appended, so the action's own channels
                 // stay as they were.
                 shift.points = {{0, 40.0}};
                 a.channels.push_back(shift);
             });
         }},
    };
    int n = 0;
    for (const Fixture& f : fixtures) {
        // A full copy for each turn, so one fixture's change cannot reach the next or s_Built. The
        // counter gives each its own folder, "0", "1" and so on.
        Content c = *s_Built;
        f.change(c);
        const kvtest::ToolResult r =
            RunQuiet(kvtest::ToolPath("kvanim") + " check " + c.Write(kvtest::FreshDir(std::to_string(n++))));
        // 1 means a broken rule. A command line kvanim cannot use gives 2, as the sheet test
        // checks, so a mistyped option cannot pass for a finding.
        EXPECT_EQ(r.exitCode, 1) << f.what << "\n" << r.output;
        EXPECT_EQ(RulesNamed(r.output), std::set<std::string>{f.rule}) << f.what << "\n" << r.output;
    }
}

TEST_F(Kvanim, SheetsOfAKickAHeaderADiveAndTheThrowIn) {
    struct Case {
        const char* action;
        // Looked for anywhere in the output. The throw-in's text ends in a line break straight
        // after the behaviour, which proves that no contact key is printed for it.
        const char* says;
    } cases[] = {{"KICK", "16 key frames of KICK, behaviour 82, contact at key 7"},
                 {"HEADER_JUMP_FRONT", "18 key frames of HEADER_JUMP_FRONT, behaviour 96, contact at key 9"},
                 {"GK_SAVE_RIGHT_Jump", "26 key frames of GK_SAVE_RIGHT_Jump, behaviour 156, contact at key 12"},
                 {"Throw_In", "39 key frames of Throw_In, behaviour 175\n"}};
    for (const Case& c : cases) {
        const std::string png = kvtest::OutDir() + "/sheet_" + c.action + ".png";
        // A picture left by an earlier run would otherwise satisfy the signature check below even
        // if this run drew nothing.
        std::remove(png.c_str());
        const kvtest::ToolResult r =
            RunQuiet(kvtest::ToolPath("kvanim") + " sheet " + c.action + " " + png + " --res " KAVRIN_TEST_RES_DIR);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The eight bytes every PNG file starts with. A missing or short file gives a shorter
        // string and fails the comparison.
        const std::string head = ReadText(png).substr(0, 8);
        EXPECT_EQ(head, "\x89PNG\r\n\x1a\n") << png;
    }
    // Three command lines that cannot be carried out: an unknown action, a sheet without an output
    // file, and an unknown option.
    EXPECT_EQ(RunQuiet(kvtest::ToolPath("kvanim") + " sheet NO_SUCH_ACTION x.png").exitCode, 2);
    EXPECT_EQ(RunQuiet(kvtest::ToolPath("kvanim") + " sheet KICK").exitCode, 2);
    EXPECT_EQ(RunQuiet(kvtest::ToolPath("kvanim") + " check --frobnicate").exitCode, 2);
}

TEST(HandTables, TheCheckedInSourceIsWhatTheRecipeGives) {
    ASSERT_FALSE(kvtest::ToolPath("kvcontent").empty());
    const std::string out = kvtest::FreshDir("tables") + "/FootBallCaptureInfo_Tables.cpp";
    const kvtest::ToolResult r =
        RunQuiet(kvtest::ToolPath("kvcontent") + " --content " + kSource + "/content --hand-tables " + out);
    ASSERT_EQ(r.exitCode, 0);
    const std::string made = ReadText(out);
    // ReadText does not report a failed read, so without this two unreadable files would compare
    // as equal.
    ASSERT_FALSE(made.empty());
    // Compared inside EXPECT_TRUE so that a failure prints the command to run and not both files
    // in full.
    EXPECT_TRUE(made == ReadText(kSource + "/src/game/ai/FootBallCaptureInfo_Tables.cpp"))
        << "the recipe changed: run kvcontent --content content --hand-tables "
           "src/game/ai/FootBallCaptureInfo_Tables.cpp";
}

TEST(BehaviorEnum, TheCheckedInHeaderIsWhatTheAnimationTablesGive) {
    // The fresh folder means that a header found there was written by this run.
    const std::string out = kvtest::FreshDir("behaviors") + "/Behaviors.h";
    const kvtest::ToolResult r =
        RunQuiet(kvtest::ToolPath("kvcontent") + " --content " + kSource + "/content --behavior-enum " + out);
    ASSERT_EQ(r.exitCode, 0);
    const std::string made = ReadText(out);
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == ReadText(kSource + "/src/game/ai/Behaviors.h"))
        << "the animation tables changed: run kvcontent --content content --behavior-enum src/game/ai/Behaviors.h";
}

}  // namespace
