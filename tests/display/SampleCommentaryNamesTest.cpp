// The commentator's surname table: the one the content builder makes, in the order the game's binary
// search needs, each entry a surname of the sample database with a name call of its own.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include "HeadlessGame.h"
#include "SampleContent.h"
#include "ToolRun.h"
#include "bada/WavFile.h"
#include "game/gamestate/CommentaryNames.h"

namespace {

// Binary mode keeps the bytes as they are on disk, so that comparisons and WAV parsing see exact
// content. A path that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(CommentaryNameTable, IsTheOneTheContentBuilderMakes) {
    const std::string source = KAVRIN_TEST_SOURCE_DIR;
    // The tool writes into a directory of its own, so the table in the source tree stays as it is
    // and can be compared byte for byte.
    const std::string out = kvtest::FreshDir("name_table") + "/CommentaryNames_Table.cpp";
    const kvtest::ToolResult r = kvtest::RunTool("kvcontent", "--content " + source + "/content --name-table " + out);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadAll(out), ReadAll(source + "/src/game/gamestate/CommentaryNames_Table.cpp"))
        << "the database changed: run kvcontent --content content --name-table "
           "src/game/gamestate/CommentaryNames_Table.cpp";
}

TEST(CommentaryNameTable, IsSortedPaddedAndNumbersItsVariants) {
    std::set<int> sounds;
    for (int i = 0; i < COMMENTARY_NAME_COUNT; ++i) {
        const char* e = g_CommentaryNames[i];
        const size_t len = strnlen(e, COMMENTARY_NAME_SIZE);
        // strnlen returns the full size when no zero byte is found, so this demands a terminator;
        // strchr below relies on it.
        ASSERT_LT(len, static_cast<size_t>(COMMENTARY_NAME_SIZE)) << i;
        for (size_t k = len; k < COMMENTARY_NAME_SIZE; ++k) EXPECT_EQ(e[k], 0) << i;
        // Whole bytes, padding included: the search compares them in this order.
        if (i > 0) {
            // Strictly less also rules out duplicates. Zero padding sorts before '.', and '.'
            // before the letters: "name", "name.1", "names".
            EXPECT_LT(std::memcmp(g_CommentaryNames[i - 1], e, COMMENTARY_NAME_SIZE), 0) << e;
        }
        const char* dot = std::strchr(e, '.');
        for (const char* c = e; c < (dot ? dot : e + len); ++c) EXPECT_TRUE(*c >= 'a' && *c <= 'z') << e;
        if (dot) {
            // "name.N" follows "name" (N = 1) or "name.N-1".
            ASSERT_GT(i, 0);
            const std::string base(e, dot), before = g_CommentaryNames[i - 1];
            const int n = std::atoi(dot + 1);
            ASSERT_TRUE(n == 1 || n == 2) << e;
            // For "name.2" the entry before must be "name.1", whose own check demands "name"
            // before it, so a variant cannot stand without its predecessors.
            EXPECT_EQ(before, n == 1 ? base : base + "." + std::to_string(n - 1)) << e;
        }
        EXPECT_TRUE(sounds.insert(g_CommentaryNameSounds[i]).second) << "two entries share a recording: " << e;
        // The bound works out to 615, so 614 is the highest index accepted.
        EXPECT_LT(g_CommentaryNameSounds[i], 768 - 154 + 1) << e;
    }
}

class SampleCommentaryNames : public kvtest::SampleContent {};

TEST_F(SampleCommentaryNames, EveryEntryIsADatabaseSurnameWithAShortCall) {
    const std::vector<uint8_t> db = Record("db_name.bin");
    ASSERT_FALSE(db.empty());
    const std::string names(db.begin(), db.end());
    for (int i = 0; i < COMMENTARY_NAME_COUNT; ++i) {
        std::string surname(g_CommentaryNames[i], strnlen(g_CommentaryNames[i], COMMENTARY_NAME_SIZE));
        // Variants share one surname: "name.2" becomes "name". Without a dot, find gives npos and
        // substr keeps the whole string.
        surname = surname.substr(0, surname.find('.'));
        std::string written = ". " + surname;
        // Index 2 is the first letter after ". ", so "barek" is looked for as ". Barek".
        written[2] = static_cast<char>(written[2] - 'a' + 'A');
        // The names follow one another unterminated: the next starts with its capital initial.
        bool found = false;
        // A hit may be only the start of a longer surname, as ". Bar" is in ". Barek": the 'e'
        // after it rejects the hit and the search resumes one character on.
        for (size_t at = names.find(written); at != std::string::npos && !found; at = names.find(written, at + 1)) {
            const size_t end = at + written.size();
            found = end == names.size() || (names[end] >= 'A' && names[end] <= 'Z');
        }
        EXPECT_TRUE(found) << surname;

        char file[96];
        std::snprintf(file, sizeof file, "%s/sound/vfx_team_kv_player%03d.wav", KAVRIN_TEST_RES_DIR,
                      g_CommentaryNameSounds[i]);
        const std::string wav = ReadAll(file);
        _WavInfo info;
        ASSERT_TRUE(ReadWav(reinterpret_cast<const uint8_t*>(wav.data()), wav.size(), info)) << file;
        // Bytes divided by bytes per second for a single channel: 16000 bytes at 16000 Hz and 16
        // bits last 0.5 seconds.
        const double seconds = static_cast<double>(info.dataSize) / (info.sampleRate * info.bitsPerSample / 8);
        EXPECT_GT(seconds, 0.2) << file;
        EXPECT_LT(seconds, 1.6) << file;
    }
}

}  // namespace
