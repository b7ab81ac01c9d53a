// The match-history file "matchhistory" on arbitrary bytes (after the first, which is the record to
// add): the start-up check, every record read, and a record prepended as the statistics menu adds
// one. A record reads only when its bit is set and the file holds it whole; the file never grows past
// its 20 records; after the prepend the new record is first and every record that read before reads
// one place later, whatever gaps the bitmap had.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "FuzzFolder.h"
#include "game/MatchHistorySave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (!fuzz::PutFile("matchhistory", data + 1, size - 1)) return 0;
    const long long length = static_cast<long long>(size) - 1;
    CMatchHistorySave history("matchhistory");
    history.SaveStartUpCheck();
    const unsigned map = history.GetSaveMap();
    typedef std::vector<uint8_t> Record;
    std::vector<Record> before(CMatchHistorySave::RECORD_COUNT, Record(CMatchHistorySave::RECORD_SIZE));
    std::vector<bool> read(CMatchHistorySave::RECORD_COUNT);
    for (int n = 0; n < CMatchHistorySave::RECORD_COUNT; ++n) {
        read[n] = history.GetMatchHistory(n, before[n].data(), CMatchHistorySave::RECORD_SIZE) == 1;
        const bool whole = (map >> n & 1) && length >= CMatchHistorySave::RecordOffset(n + 1);
        if (read[n] != whole) std::abort();
    }
    const int count = history.GetMatchHistoryCount();
    if (count < 0 || count > CMatchHistorySave::RECORD_COUNT) std::abort();

    Record added(CMatchHistorySave::RECORD_SIZE);
    for (size_t i = 0; i < added.size(); ++i) added[i] = static_cast<uint8_t>(data[0] + i);
    if (history.SaveMatchHistory(added.data(), CMatchHistorySave::RECORD_SIZE) != 0) return 0;
    FILE* f = std::fopen((fuzz::Folder() + "/matchhistory").c_str(), "rb");
    if (!f) std::abort();
    std::fseek(f, 0, SEEK_END);
    const long after = std::ftell(f);
    std::fclose(f);
    if (after > CMatchHistorySave::FILE_SIZE) std::abort();
    Record got(CMatchHistorySave::RECORD_SIZE);
    if (!history.GetMatchHistory(0, got.data(), CMatchHistorySave::RECORD_SIZE) || got != added) std::abort();
    // Each record that read before reads one place later, but the twentieth, which falls off.
    for (int n = 0; n + 1 < CMatchHistorySave::RECORD_COUNT; ++n) {
        if (!read[n]) continue;
        if (!history.GetMatchHistory(n + 1, got.data(), CMatchHistorySave::RECORD_SIZE) || got != before[n])
            std::abort();
    }
    return 0;
}
