/*
 * Serves stream reads and writes from one block of memory described by its start, a cursor and a
 * length. The block is either borrowed from the caller or allocated here, and the ownership flag
 * tells Close whether to free it. The position is the cursor minus the start, so code that
 * replaces the block must also reset the cursor. Writing never extends the length.
 */
#include "system/MemoryStream.h"
#include <cstdio>
#include <cstring>
#include <new>
#include "game/GameAccess.h"
#include "osp/Log.h"
#include "system/FileStream.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

CMemoryStream::CMemoryStream(void* buffer, int length) {
    // A null buffer or a length below 1 leaves the stream empty, with both pointers null.
    if (buffer && length > 0) {
        m_pBuffer = static_cast<unsigned char*>(buffer);
        m_nLength = length;
    }
    m_pCursor = m_pBuffer;
}

CMemoryStream::CMemoryStream(int size) {
    if (size > 0) {
        m_pBuffer = new (std::nothrow) unsigned char[size]();
        if (m_pBuffer) {
            m_nLength = size;
            m_bOwnsBuffer = true;
        }
    }
    m_pCursor = m_pBuffer;
}

CMemoryStream::CMemoryStream(const char* name) {
    LoadNamed(name);
    // The pack branch of LoadNamed sets the buffer but not the cursor, so the cursor is aligned
    // here.
    m_pCursor = m_pBuffer;
}

// The game's two packs first, then the online service's three, then a plain file.
void CMemoryStream::LoadNamed(const char* name) {
    const _ResIndexEntry* entry = nullptr;
    CResFile* pack = nullptr;
    int size = 0;
    if (CResourceManager* game = GameAccess::GameResources()) game->FindRecord(name, entry, pack, size, 2);
    // A record whose size came back as 0 counts as a miss too, and the search moves on.
    if (size == 0)
        if (CResourceManager* online = GameAccess::OnlineResources()) online->FindRecord(name, entry, pack, size, 3);
    if (entry && size > 0) {
        m_pBuffer = new (std::nothrow) unsigned char[size]();
        if (m_pBuffer && pack->ReadRecord(entry, m_pBuffer, size)) {
            // Ownership is taken only after a full read; until then Close would not free the
            // buffer, hence the explicit delete below.
            m_nLength = size;
            m_bOwnsBuffer = true;
            return;
        }
        // A damaged record reads as a missing one, never as a half-filled buffer.
        AppLogException("CMemoryStream: %s: record unreadable", name);
        delete[] m_pBuffer;
        m_pBuffer = nullptr;
        return;
    }
    LoadFile(name);
}

bool CMemoryStream::LoadFile(const char* name) {
    Close();
    CFileStream file;
    if (!file.Open(name, CRawFile::OPEN_READ)) return false;
    int length = file.GetLength();
    if (length > 0) {
        m_pBuffer = new (std::nothrow) unsigned char[length]();
        if (m_pBuffer) {
            m_bOwnsBuffer = true;
            m_nLength = file.Read(m_pBuffer, length);
            if (m_nLength < 0) m_nLength = 0;
        }
    }
    m_pCursor = m_pBuffer;
    return true;
}

int CMemoryStream::SetPosition(int offset) {
    int clamped = offset < 0 ? 0 : offset > m_nLength ? m_nLength : offset;
    m_pCursor = m_pBuffer + clamped;
    return clamped == offset ? 1 : 0;
}

int CMemoryStream::Skip(int count) {
    // The sum is widened because position 10 plus a count of 2147483647 overflows an int.
    long long target = static_cast<long long>(GetPosition()) + count;
    if (target < 0 || target > m_nLength) {
        SetPosition(target < 0 ? 0 : m_nLength);
        return 0;
    }
    return SetPosition(static_cast<int>(target));
}

int CMemoryStream::Read(void* buffer, int count) {
    if (!buffer || count <= 0) return 0;
    // With 10 bytes and the cursor at 8, a request for 4 copies 2, zeroes 2 and returns 2.
    int left = m_nLength - GetPosition();
    int n = count < left ? count : left;
    if (n > 0) {
        std::memcpy(buffer, m_pCursor, static_cast<size_t>(n));
        m_pCursor += n;
    }
    if (n < count) std::memset(static_cast<unsigned char*>(buffer) + n, 0, static_cast<size_t>(count - n));
    return n;
}

int CMemoryStream::Write(const void* buffer, int count) {
    if (!buffer || count <= 0) return 0;
    int left = m_nLength - GetPosition();
    int n = count < left ? count : left;
    if (n > 0) {
        std::memcpy(m_pCursor, buffer, static_cast<size_t>(n));
        m_pCursor += n;
    }
    return n;
}

void CMemoryStream::Close() {
    if (m_bOwnsBuffer) delete[] m_pBuffer;
    m_pBuffer = m_pCursor = nullptr;
    m_nLength = 0;
    m_bOwnsBuffer = false;
}
