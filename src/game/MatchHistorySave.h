// The history of online matches: the file "matchhistory" holding the 20 newest records, newest first.
// The statistics menu adds a record after an online match; the online menus read them. Every call
// opens the file and closes it again; nothing is cached.
//
// "matchhistory", little-endian:
//   0            u32 record bitmap, bits 0 to count - 1 set
//   4 + n * 72   record n (n = 0..19), record 0 the newest
// A new file holds only the bitmap 0. Adding a record rewrites the file whole, so a write cut short
// leaves the history as it was.
#pragma once
#include "system/FileStream.h"

class CMatchHistorySave {
public:
    enum {
        RECORD_COUNT = 20,
        HEADER_SIZE = 4,
        RECORD_SIZE = 72,
        FILE_SIZE = HEADER_SIZE + RECORD_COUNT * RECORD_SIZE,
        NAME_SIZE = 64,
    };
    static int RecordOffset(int n) { return HEADER_SIZE + n * RECORD_SIZE; }

    explicit CMatchHistorySave(const char* name);
    // Nothing to prepare: the file is opened for each read and write.
    void Initialize() {}

    // Creates a missing file (the bitmap 0). 1 when the file reaches at least the start of its highest
    // record (or has none), else 0.
    int SaveStartUpCheck();

    unsigned int GetSaveMap();
    int GetMatchHistoryCount();
    // 1 when record n is there and all length bytes of it were read into buffer; else 0.
    int GetMatchHistory(int n, void* buffer, int length);
    // Puts the record first; the others move one place on and the oldest of 20 falls off. A record
    // shorter than 72 bytes leaves the rest of the first place as it was. 0 on success; -1 when the
    // record does not fit a place or the file cannot be read or written (the history is then kept).
    int SaveMatchHistory(const void* buffer, int length);

    static bool IsFileExist(const char* name);

private:
    CFileStream m_File;  // open only during a call
    char m_szName[NAME_SIZE];
};
