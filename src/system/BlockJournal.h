// Rewrites blocks of a file in place, so that a save costs the bytes it changes and not the whole
// file, while a kill or a power cut at any moment still leaves all the old blocks or all the new ones.
// Under the user's folder's lock, the old bytes of every changed page go to a new "<name>.jnl", which
// is flushed with its folder; then the pages are written and flushed and the journal is removed. The
// next writer or reader that finds a whole journal puts the old bytes back (Recover); a journal cut
// short was never acted on and is dropped. The store's save file "kvbsav" is written this way.
#pragma once
#include <vector>

class CBlockJournal {
public:
    enum { PAGE_SIZE = 4096, NAME_SIZE = 256 };
    enum RECOVERY { NOTHING = 0, ROLLED_BACK = 1, DROPPED = 2, FAILED = -1 };
    struct Block {
        int offset;
        std::vector<unsigned char> bytes;
    };

    // Writes the blocks into the existing file name, which may grow up to maxSize bytes; only pages
    // whose bytes differ are written. True when every block is in place; otherwise the file is as it
    // was (or its journal puts it back at the next Recover).
    static bool Write(const char* name, const std::vector<Block>& blocks, int maxSize);
    // Puts back what a stopped Write changed. A journal that is not a regular file is left and refused.
    static RECOVERY Recover(const char* name, int maxSize);
    // "<name>.jnl"; it keeps the name's first letters, so the folder rule sends it beside the name.
    static bool JournalName(const char* name, char* out, int size);

    // The journal's bytes for the old contents: magic, the old length, the pages (offset, count, bytes),
    // a checksum of all before it. Parse checks every count against maxSize.
    struct Page {
        int offset;
        std::vector<unsigned char> old;
    };
    static std::vector<unsigned char> Build(int oldLength, const std::vector<Page>& pages);
    static bool Parse(const unsigned char* bytes, int size, int maxSize, int& oldLength, std::vector<Page>& pages);
};
