#include "system/AtomicFile.h"
#include <cstdio>
#include "osp/Log.h"
#include "system/FileStream.h"
#include "system/RawFile.h"

bool CAtomicFile::TempName(const char* name, char* out, int size) {
    int n = name ? std::snprintf(out, static_cast<size_t>(size), "%s.tmp", name) : -1;
    return n > 0 && n < size;
}

bool CAtomicFile::Write(const char* name, const std::function<bool(CFileStream&)>& write) {
    char temp[TEMP_NAME_SIZE];
    if (!TempName(name, temp, sizeof temp)) return false;
    bool ok;
    {
        CFileStream file;
        if (!file.Open(temp, CRawFile::OPEN_WRITE)) {
            AppLogException("CAtomicFile: cannot create %s", temp);
            return false;
        }
        // Flushed before the move: a move of data still in the cache could survive a power cut the
        // data itself does not.
        ok = write(file) && file.Flush();
    }
    if (!ok || !CRawFile::Move(temp, name)) {
        AppLogException("CAtomicFile: writing %s failed; the previous file is kept", name);
        CRawFile::Remove(temp);
        return false;
    }
    // The new file is in place either way; only its surviving a power cut is in doubt.
    if (!CRawFile::FlushFolder(name)) AppLogException("CAtomicFile: the folder of %s could not be flushed", name);
    return true;
}

bool CAtomicFile::Write(const char* name, const void* bytes, int count) {
    if (count < 0 || (count > 0 && !bytes)) return false;
    return Write(name, [&](CFileStream& file) { return count == 0 || file.Write(bytes, count) == count; });
}
