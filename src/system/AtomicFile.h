// Writes a whole file so that a kill or a power cut at any moment leaves either the old file or the
// whole new one: under the user's folder's lock (CFolderLock) the bytes go to a new "<name>.tmp",
// are flushed to storage, the temporary file is moved over the name and the folder is flushed. Every file the game
// rewrites goes through it (the save file, the database pack's copy, the replays' upload copy and the match history;
// the replay file's slots are written in place, each before its bit is set).
#pragma once
#include <functional>

class CFileStream;

class CAtomicFile {
public:
    enum { TEMP_NAME_SIZE = 256 };

    // write fills the empty temporary file and answers false to give up. True when the new file is in
    // place; otherwise the old file is as it was and the temporary file is gone.
    static bool Write(const char* name, const std::function<bool(CFileStream&)>& write);
    static bool Write(const char* name, const void* bytes, int count);

    // "<name>.tmp"; it keeps the name's first letters, so the folder rule sends it beside the name.
    static bool TempName(const char* name, char* out, int size);
    // Opens temp as a new, empty regular file: a regular file left at the name is removed first,
    // anything else there refuses the write (false, with a log line).
    static bool CreateTemp(const char* temp, CFileStream& file);
};
