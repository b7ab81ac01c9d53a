// kvmatch's key files on arbitrary text: a file it accepts gives, update by update, the word of its
// last line at or before the update, and every word it reads is written back by its name and read
// again as the same word; the next match of a batch hears it from its start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "Keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kvmatch::KeyScript script;
    std::string error;
    if (!script.Parse(text, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    int last = 0, first = 0;
    for (int update = 0; update < 2000; ++update) {
        const int word = script.Word(update);
        if (word != last) {
            int again = -1;
            if (!kvmatch::ParseKeyWord(kvmatch::KeyWordText(word), again) || again != word) std::abort();
            last = word;
        }
        if (update == 0) first = word;
    }
    // The next match of a batch starts the file again.
    script.Restart(1);
    if (script.Word(0) != first) std::abort();
    return 0;
}
