// The saves of a club-career season (kvcomp new --type 16 --team 70, then every match day as kvcomp
// day plays it, each followed by its save): what they write and how long they take, in the two ways
// the save file has been written. "journal" is the store's save as it is: only the pages a save
// changes, behind their undo journal. "whole_file" writes the same file whole through its temporary
// file after each day, as every save did before the journal. The playing of the days is not timed;
// the time is that of the saves alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "Session.h"
#include "host/Host.h"
#include "system/AtomicFile.h"
#include "system/FileStream.h"

namespace {

// What the days print goes nowhere while they are played.
class Quiet {
public:
    Quiet() : m_nSaved(dup(1)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~Quiet() {
        std::fflush(stdout);
        dup2(m_nSaved, 1);
        close(m_nSaved);
    }

private:
    int m_nSaved;
};

bool ReadSaveFile(std::vector<unsigned char>& bytes) {
    CFileStream f;
    if (!f.Open("kvbsav", CRawFile::OPEN_READ)) return false;
    bytes.resize(static_cast<size_t>(f.GetLength()));
    return f.Read(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

void BM_ClubCareerSeasonSaves(benchmark::State& state, bool wholeFile) {
    long long bytes = 0, saves = 0;
    double seconds = 0;
    for (auto _ : state) {
        char home[] = "/tmp/bench-career-XXXXXX";
        if (!mkdtemp(home)) state.SkipWithError("no folder for the save file");
        kvcomp::Options o;
        o.command = "new";
        o.home = home;
        o.res = KAVRIN_BENCH_RES_DIR;
        o.type = "16";
        o.team = 70;
        bool over = false;
        {
            Quiet quiet;
            kvcomp::Session s;
            std::string error;
            if (!s.Open(o, error) || kvcomp::RunNew(s, o) != 0 || !s.Continue(error)) {
                state.SkipWithError(("the club career does not start: " + error).c_str());
                break;
            }
            std::vector<unsigned char> file;
            while (!over) {
                over = kvcomp::PlayCareerDay(s, o);
                long long from = host::GetStats().bytesWritten;
                auto start = std::chrono::steady_clock::now();
                if (!s.Save(error)) {
                    state.SkipWithError(error.c_str());
                    break;
                }
                if (wholeFile) {
                    // The same file, written again whole; only this write is counted.
                    if (!ReadSaveFile(file)) {
                        state.SkipWithError("the save file cannot be read back");
                        break;
                    }
                    from = host::GetStats().bytesWritten;
                    start = std::chrono::steady_clock::now();
                    if (!CAtomicFile::Write("kvbsav", file.data(), static_cast<int>(file.size()))) {
                        state.SkipWithError("the whole file cannot be written");
                        break;
                    }
                }
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                bytes += host::GetStats().bytesWritten - from;
                ++saves;
            }
        }
        std::string rm = std::string("rm -rf '") + home + "'";
        if (std::system(rm.c_str()) != 0) state.SkipWithError("the save folder stays");
    }
    const double seasons = static_cast<double>(state.iterations());
    state.counters["saves_a_season"] = saves / seasons;
    state.counters["MB_a_season"] = bytes / seasons / 1e6;
    state.counters["kB_a_day"] = saves ? bytes / 1e3 / saves : 0;
    state.counters["save_ms_a_day"] = saves ? seconds * 1e3 / saves : 0;
    state.counters["save_s_a_season"] = seconds / seasons;
}
BENCHMARK_CAPTURE(BM_ClubCareerSeasonSaves, journal, false)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ClubCareerSeasonSaves, whole_file, true)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
