#include "system/FolderLock.h"
#include <cstdio>
#include <cstring>
#include "osp/Base.h"
#include "osp/Io.h"
#include "osp/Log.h"
#include "system/FileStream.h"

const char* const CFolderLock::LOCK_NAME = "kvblock";
int CFolderLock::s_nDepth = 0;
CFileStream* CFolderLock::s_pFile = nullptr;
Osp::Io::FileLock* CFolderLock::s_pLock = nullptr;
char CFolderLock::s_Holder[HOLDER_SIZE] = "the game";
char CFolderLock::s_LastHolder[HOLDER_SIZE] = "";

void CFolderLock::SetHolder(const char* name) { std::snprintf(s_Holder, sizeof s_Holder, "%s", name ? name : ""); }

bool CFolderLock::Acquire(int waitMs) {
    if (s_nDepth > 0) {
        ++s_nDepth;
        return true;
    }
    CFileStream* file = new CFileStream();
    // Appending never cuts the name another holder left; a FIFO or link at the name is refused.
    if (!file->Open(LOCK_NAME, CRawFile::OPEN_APPEND | CRawFile::OPEN_READ)) {
        AppLogException("the lock file %s of the user's folder cannot be opened; nothing is saved", LOCK_NAME);
        delete file;
        return false;
    }
    Osp::Io::FileLock* lock = nullptr;
    for (int waited = 0;; waited += POLL_MS) {
        lock = file->PlatformFile()->TryToLockN(Osp::Io::FILE_LOCK_EXCLUSIVE);
        if (lock || Osp::Base::GetLastResult() != Osp::Base::E_OBJECT_LOCKED || waited >= waitMs) break;
        Osp::Base::Runtime::Thread::Sleep(POLL_MS);
    }
    if (!lock) {
        char holder[HOLDER_SIZE] = {};
        file->SetPosition(0);
        int n = file->Read(holder, HOLDER_SIZE - 1);
        holder[n > 0 ? n : 0] = '\0';
        holder[std::strcspn(holder, "\n")] = '\0';
        std::snprintf(s_LastHolder, sizeof s_LastHolder, "%s", holder[0] ? holder : "another program");
        AppLogException("the user's folder is held by %s; nothing is saved", s_LastHolder);
        delete file;
        return false;
    }
    // Only a name for a waiting program to show, through an open of its own: closing it makes the name
    // readable and leaves the lock, which belongs to the first open.
    CFileStream name;
    int size = static_cast<int>(std::strlen(s_Holder));
    if (!name.Open(LOCK_NAME, CRawFile::OPEN_WRITE) || name.Write(s_Holder, size) != size)
        AppLogException("the holder's name could not be written into %s", LOCK_NAME);
    name.Close();
    s_pFile = file;
    s_pLock = lock;
    s_nDepth = 1;
    return true;
}

void CFolderLock::Release() {
    if (s_nDepth == 0 || --s_nDepth > 0) return;
    delete s_pLock;
    s_pLock = nullptr;
    delete s_pFile;
    s_pFile = nullptr;
}
