/*
 * Maps a plain file name to a platform path and performs file operations on it. BuildPath is the
 * gate: Open and the static file operations pass names through it, so a refused name never reaches
 * the platform. An open file is one heap-allocated platform object; m_pFile is null while closed,
 * and reads, writes, seeks and length queries then return 0. Platform result codes are turned into
 * 1 or 0, or into byte counts.
 */
#include "system/RawFile.h"
#include <cstdio>
#include <cstring>
#include "osp/Io.h"
#include "osp/Log.h"

using Osp::Base::IsFailed;

CRawFile::~CRawFile() { Close(); }

static bool HasParentPart(const char* name) {
    const char* part = name;
    for (const char* p = name;; ++p) {
        if (*p == '/' || *p == '\\' || *p == '\0') {
            // Only a part of exactly two dots matches: "a/../b" is caught, "a/..b" is not, its
            // last part being three characters long.
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return true;
            if (*p == '\0') return false;
            part = p + 1;
        }
    }
}

bool CRawFile::BuildPath(const char* name, char* out) {
    out[0] = '\0';
    if (!name || !name[0] || HasParentPart(name)) {
        AppLogException("CRawFile: refused file name \"%s\"", name ? name : "");
        return false;
    }
    // Case-sensitive on the first three letters only: "Replay" is a resource, "replay" a save.
    bool home = !std::strncmp(name, "kvb", 3) || !std::strncmp(name, "rep", 3) || !std::strncmp(name, "mat", 3);
    int n = std::snprintf(out, PATH_SIZE, "%s%s", home ? "/Home/" : "/Res/", name);
    // snprintf returns the length it needed: "/Res/" plus 250 characters gives 255 and fits, 251
    // gives 256 and leaves no room for the terminator.
    if (n < 0 || n >= PATH_SIZE) {
        AppLogException("CRawFile: file name too long \"%s\"", name);
        out[0] = '\0';
        return false;
    }
    return true;
}

const char* CRawFile::ModeOf(int flags) {
    if (flags & OPEN_WRITE) return flags & OPEN_NEW ? "wbx" : "wb";
    if (flags & OPEN_UPDATE) return "rb+";
    if (flags & OPEN_APPEND) return flags & OPEN_READ ? "ab+" : "ab";
    return "rb";
}

static bool PlatformPath(const char* name, Osp::Base::String& out) {
    char path[CRawFile::PATH_SIZE];
    if (!CRawFile::BuildPath(name, path)) return false;
    out = Osp::Base::String(path);
    return true;
}

bool CRawFile::Move(const char* from, const char* to) {
    Osp::Base::String a, b;
    // Both names must pass the folder rule before anything is moved.
    return PlatformPath(from, a) && PlatformPath(to, b) && !IsFailed(Osp::Io::File::Move(a, b));
}

bool CRawFile::Remove(const char* name) {
    Osp::Base::String path;
    return PlatformPath(name, path) && !IsFailed(Osp::Io::File::Remove(path));
}

bool CRawFile::FlushFolder(const char* name) {
    Osp::Base::String path;
    return PlatformPath(name, path) && !IsFailed(Osp::Io::File::FlushFolder(path));
}

bool CRawFile::IsRegularFile(const char* name) {
    Osp::Base::String path;
    return PlatformPath(name, path) && Osp::Io::File::IsFileExist(path);
}

int CRawFile::Open(const char* name, int flags) {
    char path[PATH_SIZE];
    // Cleared before the name check, so Existed() never answers for an earlier attempt.
    m_bExisted = false;
    // A refused name returns before Close, leaving a file that was already open as it was.
    if (!BuildPath(name, path)) return 0;
    // A reopen starts from a fresh platform file: the platform cannot construct one twice.
    Close();
    m_pFile = new Osp::Io::File();
    Osp::Base::result r = m_pFile->Construct(path, ModeOf(flags), false);
    if (IsFailed(r)) {
        // Close leaves this flag alone, so it outlives the failed open.
        m_bExisted = r == Osp::Base::E_FILE_ALREADY_EXIST;
        Close();
        return 0;
    }
    return 1;
}

int CRawFile::OpenNewDB(const char* name, int flags) { return Open(name, flags); }

int CRawFile::Seek(int offset, int origin) {
    if (!m_pFile) return 0;
    Osp::Io::FileSeekPosition from = origin == 1   ? Osp::Io::FILESEEKPOSITION_CURRENT
                                     : origin == 2 ? Osp::Io::FILESEEKPOSITION_END
                                                   : Osp::Io::FILESEEKPOSITION_BEGIN;
    return IsFailed(m_pFile->Seek(from, offset)) ? 0 : 1;
}

int CRawFile::GetLength() {
    if (!m_pFile) return 0;
    // The length is found by seeking to the end, so the caller's position is saved and put back.
    int position = m_pFile->Tell();
    m_pFile->Seek(Osp::Io::FILESEEKPOSITION_END, 0);
    int length = m_pFile->Tell();
    m_pFile->Seek(Osp::Io::FILESEEKPOSITION_BEGIN, position);
    return length < 0 ? 0 : length;
}

int CRawFile::GetPosition() { return m_pFile ? m_pFile->Tell() : 0; }

int CRawFile::Read(void* buffer, int count) {
    if (!m_pFile || !buffer || count <= 0) return 0;
    return m_pFile->Read(buffer, count);
}

int CRawFile::Write(const void* buffer, int count) {
    if (!m_pFile || count < 0 || (count > 0 && !buffer)) return 0;
    return IsFailed(m_pFile->Write(buffer, count)) ? 0 : count;
}

int CRawFile::Truncate(int length) { return m_pFile && !IsFailed(m_pFile->Truncate(length)) ? 1 : 0; }

int CRawFile::Flush() { return m_pFile && !IsFailed(m_pFile->Flush()) ? 1 : 0; }

void CRawFile::Close() {
    // Deleting null does nothing, so a second Close has no effect.
    delete m_pFile;
    m_pFile = nullptr;
}
