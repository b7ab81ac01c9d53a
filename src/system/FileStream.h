// A stream over one platform file (CRawFile). Saves, replays and the resource packs use it; integer
// readers and writers issue one platform call per value.
#pragma once
#include "system/RawFile.h"
#include "system/Stream.h"

class CFileStream : public CStream {
public:
    CFileStream() {}
    ~CFileStream() override { Close(); }

    // flags: CRawFile::OPEN_*; 1 on success.
    int Open(const char* name, int flags);
    int OpenNewDB(const char* name, int flags);

    int GetLength() override { return m_RawFile.GetLength(); }
    int GetPosition() override { return m_RawFile.GetPosition(); }
    int SetPosition(int offset) override { return m_RawFile.Seek(offset, 0); }
    int Skip(int count) override { return m_RawFile.Seek(count, 1); }
    bool IsReadOnly() override { return m_nFlags == CRawFile::OPEN_READ; }
    int Read(void* buffer, int count) override { return m_RawFile.Read(buffer, count); }
    int Write(const void* buffer, int count) override { return m_RawFile.Write(buffer, count); }
    void Close() override { m_RawFile.Close(); }
    // Writes what is buffered through to storage; 1 on success.
    int Flush() { return m_RawFile.Flush(); }
    int Truncate(int length) { return m_RawFile.Truncate(length); }
    bool Existed() const { return m_RawFile.Existed(); }
    Osp::Io::File* PlatformFile() { return m_RawFile.PlatformFile(); }

private:
    CRawFile m_RawFile;
    int m_nFlags = 0;
};
