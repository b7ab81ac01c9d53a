// The thin platform-file handle under CFileStream: the folder rule ("/Home/" for saves, replays and the
// match history, "/Res/" for everything else) and the four open modes.
#pragma once

namespace Osp {
namespace Io {
class File;
}
}  // namespace Osp

class CRawFile {
public:
    enum { PATH_SIZE = 256 };
    // Open flags, tested in this order: create/truncate, read and update, append; else read. With
    // OPEN_NEW, OPEN_WRITE creates a new file and fails when anything has the name (Existed()); with
    // OPEN_READ, OPEN_APPEND also reads.
    enum { OPEN_READ = 1, OPEN_UPDATE = 2, OPEN_WRITE = 4, OPEN_APPEND = 8, OPEN_NEW = 16 };

    CRawFile() {}
    virtual ~CRawFile();

    int Open(const char* name, int flags);
    // The database pack's open; the same folder rule and modes.
    int OpenNewDB(const char* name, int flags);
    // origin 0 start, 1 current, 2 end.
    int Seek(int offset, int origin);
    int GetLength();
    int GetPosition();
    int Read(void* buffer, int count);
    int Write(const void* buffer, int count);
    // Writes what is buffered through to storage; 1 on success.
    int Flush();
    // Cuts (or extends) the file to length bytes; 1 on success.
    int Truncate(int length);
    void Close();
    // After a failed OPEN_NEW open: something already had the name.
    bool Existed() const { return m_bExisted; }
    // The platform file, for a lock on it; null when closed.
    Osp::Io::File* PlatformFile() { return m_pFile; }

    // Builds the platform path of a file name into out (PATH_SIZE bytes). False, with out empty, when
    // the name is empty, does not fit, or has a ".." part.
    static bool BuildPath(const char* name, char* out);
    // The platform open mode of a set of flags ("wb", "wbx", "rb+", "ab", "ab+" or "rb").
    static const char* ModeOf(int flags);
    // By file name, under the folder rule; true on success. FlushFolder writes the folder holding the
    // name through to storage, so that a move into it survives a power cut.
    static bool Move(const char* from, const char* to);
    static bool Remove(const char* name);
    static bool FlushFolder(const char* name);
    // A regular file has the name (never a folder, device, FIFO or link in the user's folder).
    static bool IsRegularFile(const char* name);

private:
    Osp::Io::File* m_pFile = nullptr;
    bool m_bExisted = false;
};
