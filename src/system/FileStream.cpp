/*
 * Both opens record the flags before trying, because IsReadOnly later answers from them.
 */
#include "system/FileStream.h"

int CFileStream::Open(const char* name, int flags) {
    m_nFlags = flags;
    return m_RawFile.Open(name, flags);
}

int CFileStream::OpenNewDB(const char* name, int flags) {
    m_nFlags = flags;
    return m_RawFile.OpenNewDB(name, flags);
}
