// The user's saved replays: the file "replay" of 32 slots, each one replay image of a half, and its
// upload copy "replay_upload" (the zlib-compressed image sent to the online service). The game object
// creates it at start-up; the replay menus store, list, grade and delete replays. Every call opens the
// file, does its work and closes it again; nothing is cached.
//
// "replay", little-endian:
//   0                 u32 slot bitmap, bit n set = slot n holds a replay
//   4 + n             u8  level of slot n (n = 0..31)
//   36 + n * 236,520  slot n: one replay image, the bytes WriteReplayImage makes (opaque here)
// A new file holds only the bitmap 0; slots and levels are written in place, so the file grows as
// slots are written. A slot is written before its bit is set, so an interrupted write leaves it empty.
#pragma once
#include "game/ai/ReplayRecord.h"
#include "system/FileStream.h"

class CReplaySave {
public:
    enum {
        SLOT_COUNT = 32,
        OFS_LEVELS = 4,
        HEADER_SIZE = 36,
        SLOT_SIZE = REPLAY_IMAGE_BYTES,  // one replay image, as WriteReplayImage lays it out
        FILE_MAX = HEADER_SIZE + SLOT_COUNT * SLOT_SIZE,
        UPLOAD_CAPACITY = 100000,  // the compressed copy never exceeds this
        NAME_SIZE = 64,
        UPLOAD_NAME_SIZE = NAME_SIZE + 8,  // the name and "_upload"
    };
    static int SlotOffset(int n) { return HEADER_SIZE + n * SLOT_SIZE; }

    explicit CReplaySave(const char* name);
    virtual ~CReplaySave() {}
    // Nothing to prepare: the file is opened for each read and write.
    void Initialize() {}

    // Creates a missing upload copy (the value 0) and a missing replay file (the bitmap 0). 1 when the
    // file reaches at least the start of its highest used slot (or has none), else 0.
    int SaveStartUpCheck();

    unsigned int GetSaveMap();
    int GetReplayCount();
    // 1 when slot n is used and all length bytes of it were read into buffer; else 0, and a slot that
    // is not whole in the file counts as empty.
    int GetReplay(int n, void* buffer, int length);
    // Reads the highest used slot above n and returns it; -1 when there is none or it cannot be read.
    int GetNextReplay(int n, void* buffer, int length);
    // Writes length bytes into slot n and marks it used; n, or -1 when n is not a slot, length does
    // not fit one or the write failed (the slot is then marked free).
    int SaveReplay(int n, const void* buffer, int length);
    // Into the lowest free slot; the slot, or -1 when all 32 are used or the write failed.
    int SaveReplay(const void* buffer, int length);
    // Marks slot n free; its bytes stay in the file. 1 on success.
    int DeleteReplay(int n);
    // The level byte of slot n; 1 on success. GetReplayLevel gives 0 for a byte past the file's end.
    int SetReplayLevel(int n, int level);
    int GetReplayLevel(int n);
    // No information is kept beside the images.
    int GetReplayInfo(int n, void* buffer, int length);
    // Compresses the image into the upload copy, which then ends where the compressed bytes end.
    // 1 on success; 0 when it does not compress into UPLOAD_CAPACITY (or its own length) bytes or the
    // file cannot be written, and the earlier copy is kept.
    int SaveUploadReplay(const void* buffer, int length);

    static bool IsFileExist(const char* name);
    const char* GetUploadName() const { return m_szUploadName; }

private:
    // Reads the bitmap of the open replay file; a file shorter than it reads as the bytes there are.
    unsigned int ReadSaveMap(CFileStream& file);
    bool WriteSaveMap(CFileStream& file, unsigned int map);

    CFileStream m_File;  // "replay", open only during a call
    char m_szName[NAME_SIZE];
    char m_szUploadName[UPLOAD_NAME_SIZE];
};
