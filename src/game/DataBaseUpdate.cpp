/*
 * Turns received bytes into the mounted database pack in two steps joined by a temporary file. The
 * first writes and checks that file and hands over an open pack; the second finds the file again
 * by deriving the same name from the user's copy. Each step takes the folder lock for its own file
 * work. Ownership of the pack passes from the first step to the second, and on success to the
 * game.
 */
#include "game/DataBaseUpdate.h"
#include <string>
#include "game/Game.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "osp/Log.h"
#include "system/AtomicFile.h"
#include "system/FileStream.h"
#include "system/FolderLock.h"
#include "system/RawFile.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

namespace DataBaseUpdate {

namespace {

bool TempName(char* out, int size) { return CAtomicFile::TempName(CGame::kDataBaseCopy, out, size); }

void RemoveTemp() {
    char temp[CAtomicFile::TEMP_NAME_SIZE];
    if (TempName(temp, sizeof temp)) CRawFile::Remove(temp);
}

}  // namespace

bool FitsAnnouncedSize(int length, int thousands) {
    if (length <= 0 || thousands <= 0) return false;
    // The long long product cannot overflow for a large announced value. Both bounds are
    // exclusive: 5 thousand accepts 4001 to 5999 bytes.
    const long long announced = 1000LL * thousands;
    return length > announced - 1000 && length < announced + 1000;
}

CResFile* WriteCheckedPack(const char* bytes, int length, int thousands) {
    if (!bytes || !FitsAnnouncedSize(length, thousands)) {
        AppLogException("database update: %d bytes do not fit the announced %d thousand", length, thousands);
        return nullptr;
    }
    char temp[CAtomicFile::TEMP_NAME_SIZE];
    if (!TempName(temp, sizeof temp)) return nullptr;
    CFolderLock::Scope hold;
    if (!hold.Held()) return nullptr;
    bool written;
    {
        // The inner scope ends the stream's life before the pack opens the same file.
        CFileStream file;
        if (!CAtomicFile::CreateTemp(temp, file)) return nullptr;
        written = file.Write(bytes, length) == length && file.Flush();
    }
    CResFile* pack = nullptr;
    std::string why = "it cannot be written";
    if (written) {
        pack = new CResFile();
        if (!pack->OpenNewDB(temp))
            why = "it is no pack";
        else if (CDataBase::CheckDataBasePack(*pack, &why))
            return pack;
        // The pack goes first, as it may still have the file open that is removed below.
        delete pack;
    }
    AppLogException("database update: the new pack is refused: %s", why.c_str());
    CRawFile::Remove(temp);
    return nullptr;
}

bool MountPack(CGame* game, CResFile* pack, int newTeams, int version) {
    // A null pack is the first step's refusal, already logged and cleaned up there, so Install can
    // chain the two calls.
    if (!pack) return false;
    CTournament* store = game ? game->GetTournament() : nullptr;
    CResourceManager* packs = game ? game->GetResourceManager() : nullptr;
    char temp[CAtomicFile::TEMP_NAME_SIZE];
    bool moved = false;
    if (store && packs && TempName(temp, sizeof temp)) {
        CFolderLock::Scope hold;
        // The open pack keeps reading the file under its new name.
        moved = hold.Held() && CRawFile::Move(temp, CGame::kDataBaseCopy);
        if (moved && !CRawFile::FlushFolder(CGame::kDataBaseCopy))
            AppLogException("database update: the folder of %s could not be flushed", CGame::kDataBaseCopy);
    }
    CResFile* old = game ? game->m_pDBResFile : nullptr;
    if (moved) {
        // The old pack is taken out before the reload, so that the records come from the new one,
        // but it is deleted only once the reload has succeeded.
        packs->RemoveResFile(old);
        packs->AddResFile(pack, 2);
        if (store->LoadDBFromPak()) {
            delete old;
            game->m_pDBResFile = pack;
            store->UnlockNewTeam(newTeams < 0 ? 0 : newTeams > MAX_NEW_TEAMS ? MAX_NEW_TEAMS : newTeams);
            store->SetDBVer(version);
            game->m_nNewTeamUnlocked = store->IsNewTeamUnlock();
            // The game owns the new pack by now, so a failed save returns without reaching the
            // delete below.
            if (store->Save()) return true;
            AppLogException("database update: the pack is installed, but the save failed");
            return false;
        }
        // The database in memory is still the old one; the old pack still reads from its open file.
        packs->RemoveResFile(pack);
        packs->AddResFile(old, 2);
    }
    AppLogException("database update: the new pack is not installed; the old one stays");
    delete pack;
    // After a successful move the temporary name no longer exists, so there is nothing to remove.
    if (!moved) RemoveTemp();
    return false;
}

bool Install(CGame* game, const char* bytes, int length, int thousands, int newTeams, int version) {
    return MountPack(game, WriteCheckedPack(bytes, length, thousands), newTeams, version);
}

}  // namespace DataBaseUpdate
