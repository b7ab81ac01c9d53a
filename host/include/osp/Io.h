// Files of the platform stand-in. "/Res/..." is the content folder (reads; writes go to an overlay),
// "/Home/..." the user's data folder. Paths outside these two, or with "..", are refused.
#pragma once
#include <cstdio>
#include "osp/Base.h"

namespace Osp {
namespace Io {

enum FileSeekPosition { FILESEEKPOSITION_BEGIN = 0, FILESEEKPOSITION_CURRENT = 1, FILESEEKPOSITION_END = 2 };
enum FileLockType { FILE_LOCK_SHARED = 0, FILE_LOCK_EXCLUSIVE = 1 };

// An advisory lock on an open file, held until it is deleted or the file is closed. Other programs
// that ask for it wait or are told; the same program's other opens are not kept out.
class FileLock : public Osp::Base::Object {
public:
    ~FileLock() override;

private:
    friend class File;
    explicit FileLock(int fd) : m_fd(fd) {}
    int m_fd;
};

class File : public Osp::Base::Object {
public:
    File();
    ~File() override;
    // openMode as fopen: "r", "r+", "w", "w+", "a", "a+" (with "b" anywhere after the letter); "wx" and
    // "w+x" create a new file and fail with E_FILE_ALREADY_EXIST when anything has the name. Only a
    // regular file opens, without waiting on a device or FIFO; in the user's folder never through a
    // symbolic link (E_ILLEGAL_ACCESS).
    Osp::Base::result Construct(const Osp::Base::String& path, const char* openMode,
                                bool createParentDirectories = false);
    // Returns the bytes read; 0 at the end (last result E_END_OF_FILE).
    int Read(void* buffer, int length);
    Osp::Base::result Write(const void* buffer, int length);
    Osp::Base::result Seek(FileSeekPosition from, long offset);
    // The position; -1 past 2 GiB, which the game's 32-bit lengths cannot hold.
    int Tell() const;
    // Writes what is buffered through to storage, so it survives a power cut.
    Osp::Base::result Flush();
    // Cuts or extends the file to length bytes.
    Osp::Base::result Truncate(int length);
    // The lock, or null at once (last result E_OBJECT_LOCKED) when another program holds it.
    FileLock* TryToLockN(FileLockType type);

    static Osp::Base::result Remove(const Osp::Base::String& path);
    static Osp::Base::result Move(const Osp::Base::String& from, const Osp::Base::String& to);
    // True for a regular file only (in the user's folder not a symbolic link to one).
    static bool IsFileExist(const Osp::Base::String& path);
    // Writes the folder that holds path through to storage, so a Move into it survives a power cut.
    // The device's file system keeps a move by itself; a POSIX one keeps it only once its folder is
    // flushed.
    static Osp::Base::result FlushFolder(const Osp::Base::String& path);

private:
    friend struct ::host::PlatformAccess;
    // The host path a platform path stands for; empty when the path is refused.
    static std::string ToHostPath(const std::string& path, bool forWriting);

    FILE* m_file = nullptr;
    std::string m_path;  // the platform path, for the host's record of durable writes
};

}  // namespace Io
}  // namespace Osp
