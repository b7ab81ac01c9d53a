// One writer at a time in the user's folder: the game and the tools that share it (kvcomp) each take
// this lock, an advisory lock on "kvblock", around every read-modify-write of the save file. Another
// program that asks waits a bounded time and is then told which program holds the folder. Holds nest
// within one program; the lock goes with the last Release or with the program.
#pragma once

namespace Osp {
namespace Io {
class FileLock;
}
}  // namespace Osp

class CFileStream;

class CFolderLock {
public:
    enum { WAIT_MS = 10000, POLL_MS = 20, HOLDER_SIZE = 64 };
    static const char* const LOCK_NAME;

    // The name this program leaves in the lock file for the programs it keeps waiting.
    static void SetHolder(const char* name);
    // True once the folder is this program's; false, with a log line naming the holder, after waitMs.
    static bool Acquire(int waitMs = WAIT_MS);
    static void Release();
    static bool IsHeld() { return s_nDepth > 0; }
    // Who held the folder at the last refusal ("" when unknown).
    static const char* LastHolder() { return s_LastHolder; }

    // A hold for one scope; Held() tells whether it was taken.
    class Scope {
    public:
        explicit Scope(int waitMs = WAIT_MS) : m_bHeld(Acquire(waitMs)) {}
        ~Scope() {
            if (m_bHeld) Release();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool Held() const { return m_bHeld; }

    private:
        bool m_bHeld;
    };

private:
    static int s_nDepth;
    static CFileStream* s_pFile;
    static Osp::Io::FileLock* s_pLock;
    static char s_Holder[HOLDER_SIZE];
    static char s_LastHolder[HOLDER_SIZE];
};
