/*
 * Gives the game its files on top of POSIX calls. ToHostPath first turns a game path into a host
 * path: /Home/ lies in the user data folder, and /Res/ in the content folder with a writable
 * overlay in front of it, so that writes go to the overlay. File::Construct then opens a regular
 * file as a C stream, which reading, writing, seeking and locking share. Flush, Move and
 * FlushFolder, in that order, make a replaced file durable, and they record their steps in the
 * statistics.
 */
#include "osp/Io.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include "HostInternal.h"

namespace host {

bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Starts one past the last slash, so a leading one is not taken as an empty name: "/a/b"
        // makes /a, then /a/b. A folder that already exists counts as made.
        pos = dir.find('/', pos + 1);
        cur = dir.substr(0, pos);
        if (cur.empty()) continue;
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace host

namespace Osp {
namespace Io {

using namespace Osp::Base;

static std::string OverlayDir() { return host::GetConfig().homeDir + "/res-overlay"; }

// The user's folder and the content overlay are written by the game: a link there could send a write,
// or a read the game trusts, outside them. The content folder may be made of links.
static bool NoLinks(const std::string& platformPath, const std::string& hostPath) {
    std::string overlay = OverlayDir() + "/";
    return platformPath.compare(0, 6, "/Home/") == 0 || hostPath.compare(0, overlay.size(), overlay) == 0;
}

static bool Exists(const std::string& p, bool noLinks) {
    struct stat st;
    // lstat looks at a link itself, which is no regular file, so with noLinks a link counts as
    // missing.
    int r = noLinks ? ::lstat(p.c_str(), &st) : ::stat(p.c_str(), &st);
    return r == 0 && S_ISREG(st.st_mode);
}

// A regular file only, opened without blocking (a FIFO would wait for a writer for ever); -1 with errno.
static int OpenRegular(const std::string& hp, int flags, bool noLinks) {
    flags |= O_NONBLOCK | O_CLOEXEC;
    if (noLinks) flags |= O_NOFOLLOW;
    int fd = ::open(hp.c_str(), flags, 0644);
    if (fd < 0) return -1;
    struct stat st;
    // Checks the opened descriptor, not the path again, so the file tested is the file used. errno
    // is set after close, which may change it, because Construct reads it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

static FILE* OpenStream(const std::string& hp, int flags, const char* mode, bool noLinks) {
    int fd = OpenRegular(hp, flags, noLinks);
    if (fd < 0) return nullptr;
    // The flags have already created or emptied the file, as fdopen does neither. On success the
    // stream owns the descriptor, on failure it is closed here.
    FILE* f = ::fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}

// Tests read the order of the steps that make a write durable.
static void NoteStep(const std::string& step) { host::GetStats().durableSteps.push_back(step); }

// Every component must be a plain name: no "..", no ".", no empty parts.
static bool SafeRelative(const std::string& rel) {
    if (rel.empty()) return false;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        std::string part = rel.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Reading a /Res/ file takes the overlay's copy if there is one, else the content's; writing names
// the overlay even if nothing is there yet. Callers treat an empty result as a refused path.
std::string File::ToHostPath(const std::string& path, bool forWriting) {
    const host::Config& cfg = host::GetConfig();
    auto under = [&](const char* prefix) { return path.compare(0, std::strlen(prefix), prefix) == 0; };
    if (under("/Res/")) {
        std::string rel = path.substr(5);
        if (!SafeRelative(rel)) return "";
        std::string overlay = OverlayDir() + "/" + rel;
        if (forWriting || Exists(overlay, true)) return overlay;
        return cfg.resDir + "/" + rel;
    }
    if (under("/Home/")) {
        std::string rel = path.substr(6);
        if (!SafeRelative(rel)) return "";
        return cfg.homeDir + "/" + rel;
    }
    return "";
}

// The lock borrows the file's descriptor, so it has to be deleted before the File is closed.
FileLock::~FileLock() { ::flock(m_fd, LOCK_UN); }

File::File() {}

File::~File() {
    if (m_file) std::fclose(m_file);
}

result File::Construct(const String& path, const char* openMode, bool createParentDirectories) {
    if (m_file) return E_INVALID_STATE;
    std::string mode = openMode ? openMode : "";
    // The binary flag may stand anywhere after the letter, as fopen takes it ("rb+" or "r+b").
    if (mode.size() > 1) mode.erase(std::remove(mode.begin() + 1, mode.end(), 'b'), mode.end());
    static const struct {
        const char* mode;
        int flags;
    } modes[] = {{"r", O_RDONLY},
                 {"r+", O_RDWR},
                 {"w", O_WRONLY | O_CREAT | O_TRUNC},
                 {"w+", O_RDWR | O_CREAT | O_TRUNC},
                 {"wx", O_WRONLY | O_CREAT | O_EXCL},
                 {"w+x", O_RDWR | O_CREAT | O_EXCL},
                 {"a", O_WRONLY | O_CREAT | O_APPEND},
                 {"a+", O_RDWR | O_CREAT | O_APPEND}};
    int flags = -1;
    for (const auto& m : modes)
        if (mode == m.mode) flags = m.flags;
    if (flags < 0) return E_INVALID_ARG;
    bool exclusive = mode.back() == 'x';
    // O_EXCL in the flags already does the work of the x, so the stream gets a plain "w" or "w+"
    // mode.
    if (exclusive) mode.pop_back();
    bool writing = mode != "r";
    std::vector<std::string>& reads = host::GetStats().reads;
    if (!writing && reads.size() < 4096) reads.push_back(path.Utf8());
    std::string hp = ToHostPath(path.Utf8(), writing);
    if (hp.empty()) return E_ILLEGAL_ACCESS;
    if (writing) {
        std::string dir = hp.substr(0, hp.rfind('/'));
        (void)createParentDirectories;  // the host's own folders always exist
        if (!host::MakeDirs(dir)) return E_ILLEGAL_ACCESS;
        // A read-write open of a /Res/ file not yet in the overlay starts from the content's copy.
        if (mode[0] == 'r' || mode[0] == 'a') {
            // The read path differs from hp when the overlay has no copy yet. So "r+" on such a
            // /Res/ file first copies it from the content folder and then opens the copy; "w"
            // skips this since it empties the file.
            std::string src = ToHostPath(path.Utf8(), false);
            if (src != hp && !Exists(hp, true) && Exists(src, false)) {
                FILE* in = OpenStream(src, O_RDONLY, "rb", false);
                FILE* out = OpenStream(hp, O_WRONLY | O_CREAT | O_TRUNC, "wb", true);
                char buf[65536];
                size_t n;
                while (in && out && (n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, out);
                if (in) std::fclose(in);
                if (out) std::fclose(out);
            }
        }
    }
    std::string fmode = mode + "b";
    m_file = OpenStream(hp, flags, fmode.c_str(), NoLinks(path.Utf8(), hp));
    if (!m_file) {
        if (exclusive && errno == EEXIST) return E_FILE_ALREADY_EXIST;
        return errno == ENOENT ? E_FILE_NOT_FOUND : E_ILLEGAL_ACCESS;
    }
    m_path = path.Utf8();
    return E_SUCCESS;
}

int File::Read(void* buffer, int length) {
    if (!m_file || !buffer || length < 0) {
        SetLastResult(E_INVALID_STATE);
        return 0;
    }
    size_t n = std::fread(buffer, 1, static_cast<size_t>(length), m_file);
    SetLastResult(n == 0 && length > 0 ? E_END_OF_FILE : E_SUCCESS);
    return static_cast<int>(n);
}

result File::Write(const void* buffer, int length) {
    if (!m_file || length < 0) return E_INVALID_STATE;
    if (length == 0) return E_SUCCESS;
    host::GetStats().bytesWritten += length;
    if (std::fwrite(buffer, 1, static_cast<size_t>(length), m_file) != static_cast<size_t>(length))
        return E_STORAGE_FULL;
    return E_SUCCESS;
}

result File::Seek(FileSeekPosition from, long offset) {
    if (!m_file) return E_INVALID_STATE;
    int whence = from == FILESEEKPOSITION_BEGIN ? SEEK_SET : from == FILESEEKPOSITION_CURRENT ? SEEK_CUR : SEEK_END;
    return std::fseek(m_file, offset, whence) == 0 ? E_SUCCESS : E_INVALID_ARG;
}

int File::Tell() const {
    long position = m_file ? std::ftell(m_file) : -1;
    return position < 0 || position > INT_MAX ? -1 : static_cast<int>(position);
}

result File::Flush() {
    if (!m_file) return E_INVALID_STATE;
    NoteStep("flush " + m_path);
    // fflush first hands the stream's buffer to the system; fsync can then push it to the disk.
    // The other way round the last bytes written would be missed.
    return std::fflush(m_file) == 0 && ::fsync(fileno(m_file)) == 0 ? E_SUCCESS : E_STORAGE_FULL;
}

result File::Truncate(int length) {
    if (!m_file || length < 0) return E_INVALID_STATE;
    // The buffer is emptied first, or bytes written earlier could land after the cut and lengthen
    // the file again.
    if (std::fflush(m_file) != 0 || ::ftruncate(fileno(m_file), length) != 0) return E_STORAGE_FULL;
    return E_SUCCESS;
}

FileLock* File::TryToLockN(FileLockType type) {
    if (!m_file) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    int fd = fileno(m_file);
    // LOCK_NB reports a held lock at once instead of waiting. flock ties the lock to the open
    // file, so two File objects on one path can block each other even in this process.
    if (::flock(fd, (type == FILE_LOCK_EXCLUSIVE ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        SetLastResult(errno == EWOULDBLOCK ? E_OBJECT_LOCKED : E_SYSTEM);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return new FileLock(fd);
}

result File::Remove(const String& path) {
    // For /Res/ this removes the overlay's copy alone; the content's file, if there is one, shows
    // through again at the next read.
    std::string hp = ToHostPath(path.Utf8(), true);
    if (hp.empty()) return E_ILLEGAL_ACCESS;
    return std::remove(hp.c_str()) == 0 ? E_SUCCESS : E_FILE_NOT_FOUND;
}

result File::Move(const String& from, const String& to) {
    // Both names are write paths, so a /Res/ file that exists just in the content folder is not
    // found as a source.
    std::string a = ToHostPath(from.Utf8(), true), b = ToHostPath(to.Utf8(), true);
    if (a.empty() || b.empty()) return E_ILLEGAL_ACCESS;
    NoteStep("move " + from.Utf8() + " " + to.Utf8());
    return std::rename(a.c_str(), b.c_str()) == 0 ? E_SUCCESS : E_FILE_NOT_FOUND;
}

result File::FlushFolder(const String& path) {
    std::string hp = ToHostPath(path.Utf8(), true);
    if (hp.empty()) return E_ILLEGAL_ACCESS;
    NoteStep("flush-folder " + path.Utf8());
    // path names a file, and its folder is what gets opened. Syncing that makes a preceding Move
    // last, since a rename changes the folder and not the file's data.
    int fd = ::open(hp.substr(0, hp.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return E_FILE_NOT_FOUND;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok ? E_SUCCESS : E_STORAGE_FULL;
}

bool File::IsFileExist(const String& path) {
    std::string hp = ToHostPath(path.Utf8(), false);
    return !hp.empty() && Exists(hp, NoLinks(path.Utf8(), hp));
}

}  // namespace Io
}  // namespace Osp
