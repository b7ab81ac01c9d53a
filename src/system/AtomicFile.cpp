#include "system/AtomicFile.h"
#include <cstdio>
#include "osp/Log.h"
#include "system/FileStream.h"
#include "system/FolderLock.h"
#include "system/RawFile.h"

bool CAtomicFile::TempName(const char* name, char* out, int size) {
    int n = name ? std::snprintf(out, static_cast<size_t>(size), "%s.tmp", name) : -1;
    return n > 0 && n < size;
}

bool CAtomicFile::CreateTemp(const char* temp, CFileStream& file) {
    if (file.Open(temp, CRawFile::OPEN_WRITE | CRawFile::OPEN_NEW)) return true;
    // Under the folder's lock a temporary file is what a stopped write left; anything else at the name
    // (a link, a FIFO, a folder) was put there by someone else and is never written through.
    if (file.Existed() && CRawFile::IsRegularFile(temp) && CRawFile::Remove(temp) &&
        file.Open(temp, CRawFile::OPEN_WRITE | CRawFile::OPEN_NEW))
        return true;
    if (file.Existed())
        AppLogException("CAtomicFile: %s is not a regular file; the save is refused", temp);
    else
        AppLogException("CAtomicFile: cannot create %s", temp);
    return false;
}

bool CAtomicFile::Write(const char* name, const std::function<bool(CFileStream&)>& write) {
    char temp[TEMP_NAME_SIZE];
    if (!TempName(name, temp, sizeof temp)) return false;
    CFolderLock::Scope hold;
    if (!hold.Held()) {
        AppLogException("CAtomicFile: %s is not written", name);
        return false;
    }
    bool ok;
    {
        CFileStream file;
        if (!CreateTemp(temp, file)) return false;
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
