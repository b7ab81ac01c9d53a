// One resource pack: the sorted table of name hashes and offsets, and the records' storage methods.
#pragma once

class CResFile {
public:
    CResFile() {}
    ~CResFile() {}
    // Opens a pack; dbVariant uses the database variant of the file open.
    bool Open(const char* name, bool dbVariant = false);
};
