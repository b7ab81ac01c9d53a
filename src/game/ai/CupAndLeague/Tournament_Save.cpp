// The store's save file "kvbsav": start-up, the header, the base database, the competition copies and
// the ruler slots at their fixed offsets (SaveFileLayout.h). Integers written by WriteInt are
// big-endian; whole records keep their in-memory little-endian layout.
//
// A save writes the pages it changes in place through CBlockJournal, so a write that stops half way,
// or a power cut, leaves the old blocks; a new file is written whole through CAtomicFile. Every read
// and write holds the user's folder (CFolderLock), after putting back what a stopped write left.
// A file that fails its checks at start-up is moved aside to "kvbsav.bad".
#include <algorithm>
#include <cstring>
#include <memory>

#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/SaveVector.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "osp/Log.h"
#include "system/AtomicFile.h"
#include "system/FileStream.h"
#include "system/FolderLock.h"
#include "system/MemoryStream.h"
#include "system/RawFile.h"
#include "system/StringInGame.h"

using namespace DataBaseFormat;
using namespace SaveFileLayout;

const char* const CTournament::SAVE_NAME = "kvbsav";
const char* const CTournament::SAVE_DAMAGED_NAME = "kvbsav.bad";

namespace {

const char* const kProgramVersion = "0.4.5";

// "0.4.5" gives 0, 4 and 5, so 45. Each digit character counts by itself: "1.12" would give 1, 1
// and 2, so 112. Other characters are skipped, and missing digits count as 0.
int VersionNumber(const char* v) {
    // 100 * d1 + 10 * d2 + d3 of the program version's digits.
    int digits[3] = {0, 0, 0}, n = 0;
    for (const char* p = v; *p && n < 3; ++p)
        if (*p >= '0' && *p <= '9') digits[n++] = *p - '0';
    return 100 * digits[0] + 10 * digits[1] + digits[2];
}

// Returns false in every case, so a check can store its reason and leave in one statement. A null
// why drops the reason.
bool Fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

// Older damaged files kept beside the newest, "kvbsav.bad": "kvbsav.bad.1" to "kvbsav.bad.4".
const int kDamagedKept = 4;

std::string DamagedName(int age) {
    std::string name = CTournament::SAVE_DAMAGED_NAME;
    return age == 0 ? name : name + "." + std::to_string(age);
}

}  // namespace

// --- files ---

int CTournament::CommonFileOpen(CFileStream& file, const char* name, int mode) { return file.Open(name, mode); }

// A file counts as present only if it can be opened for reading.
bool CTournament::IsFileExist(const char* name) {
    CFileStream f;
    if (!CommonFileOpen(f, name, CRawFile::OPEN_READ)) return false;
    f.Close();
    return true;
}

// Recovery comes before any read, because a stopped write may have left the file with a mix of old
// and new blocks. The caller passes its own lock and keeps it while it reads, so nothing changes
// between the recovery and the read.
bool CTournament::ReadyToRead(const CFolderLock::Scope& hold) {
    return hold.Held() && CBlockJournal::Recover(SAVE_NAME, SAVE_FILE_MAX) != CBlockJournal::FAILED;
}

// Works from the oldest name to the newest, so that each name is free before a file moves to it:
// "kvbsav.bad.4" is removed, .3 becomes .4, .2 becomes .3, .1 becomes .2 and "kvbsav.bad" becomes
// .1. The oldest is removed only when a .3 is there to replace it.
void CTournament::AgeDamagedFiles() {
    // Only files the store made move; anything else at a name stays, and the new file is then refused.
    for (int age = kDamagedKept; age > 0; --age) {
        std::string older = DamagedName(age - 1), name = DamagedName(age);
        if (!CRawFile::IsRegularFile(older.c_str())) continue;
        if (age == kDamagedKept && CRawFile::IsRegularFile(name.c_str())) CRawFile::Remove(name.c_str());
        CRawFile::Move(older.c_str(), name.c_str());
    }
}

// Moves the save file itself, so that SAVE_NAME is free for a new one. KeepCopyAside is for the
// case where the file stays in use and only a copy of its bytes is set aside.
bool CTournament::KeepDamagedAside() {
    AgeDamagedFiles();
    return CRawFile::Move(SAVE_NAME, SAVE_DAMAGED_NAME);
}

bool CTournament::KeepCopyAside(const std::vector<unsigned char>& bytes) {
    AgeDamagedFiles();
    return CAtomicFile::Write(SAVE_DAMAGED_NAME, bytes.data(), static_cast<int>(bytes.size()));
}

// Both refusals are tested before the lock is taken or a byte is written. With fromScratch the
// patches must make up a whole file by themselves; otherwise they change only their own ranges of
// the file that is there.
bool CTournament::WritePatches(const std::vector<Patch>& patches, bool fromScratch) {
    if (m_bSaveRefused) {
        AppLogException("%s was damaged and could not be kept aside; nothing is written", SAVE_NAME);
        return false;
    }
    if (m_bNoDataBase) {
        AppLogException("no database was read; %s is not written", SAVE_NAME);
        return false;
    }
    CFolderLock::Scope hold;
    bool ok = hold.Held();
    if (ok && fromScratch)
        ok = CAtomicFile::Write(SAVE_NAME, [&](CFileStream& tmp) { return WriteBlocks(tmp, patches); });
    else if (ok)
        ok = CBlockJournal::Write(SAVE_NAME, patches, SAVE_FILE_MAX);
    if (!ok) AppLogException("writing %s failed; the previous file is kept", SAVE_NAME);
    return ok;
}

// Writes the patches in list order, so where two overlap the later one wins. The variable end is
// the furthest byte reached so far: a patch of 100 bytes at 0 and one of 50 at 1000 put 900 zeros
// between them and leave end at 1050. A patch that starts before end needs no filling.
bool CTournament::WriteBlocks(CFileStream& tmp, const std::vector<Patch>& patches) {
    bool ok = true;
    int end = 0;
    for (const Patch& p : patches) {
        if (!ok) break;
        int size = static_cast<int>(p.bytes.size());
        // A block past the end of the old file is reached through zeros, as a seek past the end leaves.
        if (p.offset > end) {
            std::vector<unsigned char> zeros(1 << 16, 0);
            ok = tmp.SetPosition(end) != 0;
            for (int gap = p.offset - end; ok && gap > 0; gap -= std::min(gap, 1 << 16))
                ok = tmp.Write(zeros.data(), std::min(gap, 1 << 16)) == std::min(gap, 1 << 16);
            end = p.offset;
        }
        ok = ok && tmp.SetPosition(p.offset) != 0 && tmp.Write(p.bytes.data(), size) == size;
        end = std::max(end, p.offset + size);
    }
    // The length has to match what was written, otherwise the new file is reported as failed.
    return ok && tmp.GetLength() == end;
}

// --- blocks ---

bool CTournament::WriteDataBaseBlock(CStream& s, const std::vector<STeamExDatabase>& teams,
                                     const std::vector<CPlayerInfo>& players,
                                     const std::vector<std::vector<uint16_t>>& squads,
                                     const std::vector<uint16_t>& freeAgents) {
    static const uint16_t kNone = NO_ID;
    // ReadDataBaseBlock reads these four parts in the same order. A change of order or size here
    // has to be made there too, and in the fixed offsets that follow the block.
    return SaveVector(s, teams) && SaveVector(s, players) && SaveVector2(s, squads) &&
           SaveVectorWithMaxLength<FREE_AGENT_MAX>(s, freeAgents, kNone);
}

// Everything is read and checked in a local block and moved to out at the very end, so a failure
// leaves out untouched. The loaders get an upper limit for each size, and the exact sizes are
// compared afterwards because a shorter vector would pass the limit.
bool CTournament::ReadDataBaseBlock(CStream& s, DataBaseBlock& out, std::string* why) {
    DataBaseBlock b;
    if (!LoadVector(s, b.teams, TEAM_COUNT) || b.teams.size() != TEAM_COUNT) return Fail(why, "team vector");
    if (!LoadVector(s, b.players, PLAYER_COUNT) || b.players.size() != PLAYER_COUNT) return Fail(why, "player vector");
    if (!LoadVector2(s, b.squads, TEAM_COUNT, SQUAD_SLOTS) || b.squads.size() != TEAM_COUNT)
        return Fail(why, "squad vector");
    for (const std::vector<uint16_t>& squad : b.squads) {
        if (squad.size() != SQUAD_SLOTS) return Fail(why, "squad size");
        // A squad slot may be empty or hold the hero, whose id is the highest accepted.
        for (uint16_t id : squad)
            if (id != NO_ID && id > HERO_ID) return Fail(why, "squad player id");
    }
    if (!LoadVectorWithMaxLength<FREE_AGENT_MAX>(s, b.freeAgents, static_cast<uint16_t>(NO_ID)))
        return Fail(why, "free-agent list");
    // A free agent must have a record in the player table, so the limit is stricter than for a
    // squad.
    for (uint16_t id : b.freeAgents)
        if (id >= PLAYER_COUNT) return Fail(why, "free-agent id");
    for (STeamExDatabase& t : b.teams) {
        // The count is used as an index into the squad's slots. A count equal to SQUAD_SLOTS is
        // valid and means a full squad.
        if (t.m_nSquadCount > SQUAD_SLOTS) return Fail(why, "squad count");
        t.BoundNames();
    }
    for (CPlayerInfo& p : b.players) p.BoundNames();
    out = std::move(b);
    return true;
}

// After the jump to 0 the parts are read one after another, without further seeks, so the order
// here must be the order in which WriteHeader, SaveDataBase and SaveUnlockDataBase write. As with
// the database block, out changes only when the whole image has passed.
bool CTournament::ReadSaveImage(CStream& s, SaveImage& out, std::string* why) {
    SaveImage img;
    s.SetPosition(0);
    unsigned char head[OFS_SETTINGS];
    if (s.Read(head, sizeof head) != static_cast<int>(sizeof head)) return Fail(why, "shorter than its header");
    // The magic is stored with its high byte first, while the two numbers after it have their low
    // byte first. WriteHeader keeps the same mix.
    img.magic = static_cast<int>((head[0] << 24) | (head[1] << 16) | (head[2] << 8) | head[3]);
    if (img.magic != MAGIC) return Fail(why, "wrong magic");
    img.dbVersion = static_cast<int>(GetU32LE(head + OFS_DB_VERSION));
    img.unlock = static_cast<int>(GetU32LE(head + OFS_UNLOCK));
    if (s.Read(img.settings, SETTING_SIZE) != SETTING_SIZE) return Fail(why, "settings");
    if (s.Read(img.achievement, ACHIEVEMENT_SIZE) != ACHIEVEMENT_SIZE) return Fail(why, "achievements");
    if (!LoadVector(s, img.trophies, TROPHY_COUNT) || img.trophies.size() != TROPHY_COUNT) return Fail(why, "trophies");
    if (!LoadVector(s, img.savedFlags, SAVED_FLAG_COUNT) || img.savedFlags.size() != SAVED_FLAG_COUNT)
        return Fail(why, "saved flags");
    if (!ReadDataBaseBlock(s, img.base, why)) return false;
    if (!LoadVector(s, img.unlockTeams, UNLOCK_MAX_TEAMS) || !LoadVector(s, img.unlockPlayers, UNLOCK_MAX_PLAYERS))
        return Fail(why, "unlock block");
    for (STeamExDatabase& t : img.unlockTeams) t.BoundNames();
    for (CPlayerInfo& p : img.unlockPlayers) p.BoundNames();
    out = std::move(img);
    return true;
}

bool CTournament::WriteHeader(CStream& s) {
    unsigned char head[OFS_SETTINGS];
    head[0] = static_cast<unsigned char>(MAGIC >> 24);
    head[1] = static_cast<unsigned char>(MAGIC >> 16);
    head[2] = static_cast<unsigned char>(MAGIC >> 8);
    head[3] = static_cast<unsigned char>(MAGIC);
    SetU32LE(head + OFS_DB_VERSION, static_cast<uint32_t>(m_nDBVersion));
    SetU32LE(head + OFS_UNLOCK, static_cast<uint32_t>(m_nNewTeamUnlock));
    return s.Write(head, sizeof head) == static_cast<int>(sizeof head) &&
           s.Write(m_Settings, SETTING_SIZE) == SETTING_SIZE &&
           s.Write(m_Achievement, ACHIEVEMENT_SIZE) == ACHIEVEMENT_SIZE && SaveVector(s, m_Trophies) &&
           SaveVector(s, m_SavedFlags);
}

bool CTournament::SaveDataBase(CStream& s) {
    return WriteDataBaseBlock(s, m_Teams, m_Players, m_TeamPlayers, m_FreeAgents);
}

// The database in memory is replaced as a whole or not at all.
bool CTournament::LoadDataBase(CStream& s) {
    DataBaseBlock b;
    std::string why;
    if (!ReadDataBaseBlock(s, b, &why)) {
        AppLogException("database block not sound (%s); kept the one in memory", why.c_str());
        return false;
    }
    PutBase(b);
    return true;
}

// Swaps instead of copying: afterwards b holds the former database, which goes when the caller's
// block does.
void CTournament::PutBase(DataBaseBlock& b) {
    m_Teams.swap(b.teams);
    m_Players.swap(b.players);
    m_TeamPlayers.swap(b.squads);
    m_FreeAgents.swap(b.freeAgents);
}

bool CTournament::SaveUnlockDataBase(CStream& s) {
    return SaveVector(s, m_UnlockTeams) && SaveVector(s, m_UnlockPlayers);
}

bool CTournament::LoadUnlockDataBase(CStream& s) {
    std::vector<STeamExDatabase> teams;
    std::vector<CPlayerInfo> players;
    // Unlike the base tables, these two may have any length up to their maximum, so no exact size
    // is asked for.
    if (!LoadVector(s, teams, UNLOCK_MAX_TEAMS) || !LoadVector(s, players, UNLOCK_MAX_PLAYERS)) return false;
    for (STeamExDatabase& t : teams) t.BoundNames();
    for (CPlayerInfo& p : players) p.BoundNames();
    m_UnlockTeams.swap(teams);
    m_UnlockPlayers.swap(players);
    return true;
}

bool CTournament::WriteBaseAndUnlock(CStream& s) { return SaveDataBase(s) && SaveUnlockDataBase(s); }

// --- start-up, whole-file load and save ---

int CTournament::SaveStartUpCheck() {
    // Returns 0 when the save file is usable and 2 when the game runs with the defaults. The lock
    // is held for the whole check, so no other holder can change the file between testing, moving
    // and creating it. Load takes its own scope while this one is held, so the lock has to allow
    // nesting.
    CFolderLock::Scope hold;
    if (!ReadyToRead(hold)) {
        // Unread, the file must not be written over with the defaults.
        AppLogException("%s cannot be read now; the game runs with the defaults and saves nothing", SAVE_NAME);
        m_bSaveRefused = true;
        StartFromDefaults();
        return 2;
    }
    if (IsFileExist(SAVE_NAME)) {
        if (Load()) {
            // Load has checked only the head of the file. The competitions are checked once its
            // flags are in memory, and a damaged one does not make the start-up fail.
            DropDamagedCompetitions();
            return 0;
        }
        // Not ours or damaged: keep it for the user and start again with the defaults.
        if (!KeepDamagedAside()) {
            // Never write over a file that could not be kept.
            AppLogException("%s is damaged and could not be kept aside; the game runs with the defaults", SAVE_NAME);
            m_bSaveRefused = true;
            StartFromDefaults();
            return 2;
        }
        AppLogException("%s is damaged; kept as %s", SAVE_NAME, SAVE_DAMAGED_NAME);
    }
    if (!StartFromDefaults()) {
        AppLogException("%s is not created without a database; the game runs with the defaults", SAVE_NAME);
        return 2;
    }
    // A failure here does not set m_bSaveRefused: there is no old file to protect, and a later
    // Save finds none and tries to write a whole one.
    if (!CAtomicFile::Write(SAVE_NAME, [this](CFileStream& s) { return WriteNewFile(s); })) {
        AppLogException("cannot create %s; the game runs with the defaults", SAVE_NAME);
        return 2;
    }
    return 0;
}

// The header values are set even when the database cannot be loaded; the result tells only about
// the database.
bool CTournament::StartFromDefaults() {
    DefaultHeader();
    m_nDBVersion = VersionNumber(kProgramVersion);
    return LoadDBFromPak();
}

// Writes the head of the file alone. The areas of the competitions come into being when
// SaveTournament first writes to them.
bool CTournament::WriteNewFile(CStream& s) {
    s.SetPosition(0);
    return WriteHeader(s) && WriteBaseAndUnlock(s);
}

bool CTournament::InitSave(CStream& s) { return StartFromDefaults() && WriteNewFile(s); }

bool CTournament::Load() {
    CFolderLock::Scope hold;
    if (!ReadyToRead(hold)) return false;
    CFileStream f;
    if (!CommonFileOpen(f, SAVE_NAME, CRawFile::OPEN_READ)) return false;
    // Only the part before the competition copies is read, however long the file is. A file
    // without any competition passes as long as it has NEW_FILE_SIZE bytes.
    int length = std::min(f.GetLength(), static_cast<int>(OFS_DB_COPIES));
    if (length < NEW_FILE_SIZE) {
        AppLogException("%s is %d bytes, shorter than a save file", SAVE_NAME, f.GetLength());
        return false;
    }
    std::vector<unsigned char> bytes(length);
    if (f.Read(bytes.data(), length) != length) return false;
    CMemoryStream m(bytes.data(), length);
    SaveImage img;
    std::string why;
    if (!ReadSaveImage(m, img, &why)) {
        AppLogException("%s is not sound: %s", SAVE_NAME, why.c_str());
        return false;
    }
    // A stored byte that indexes a table or picks a file is never used out of its range.
    bool mended = MendStoredValues(img.settings, img.trophies);
    // From here on nothing can fail the load. All checks were made on img, so a refused file
    // leaves the members as they were.
    m_nDBVersion = img.dbVersion;
    m_nNewTeamUnlock = img.unlock;
    std::memcpy(m_Settings, img.settings, sizeof m_Settings);
    std::memcpy(m_Achievement, img.achievement, sizeof m_Achievement);
    m_Trophies.swap(img.trophies);
    m_SavedFlags.swap(img.savedFlags);
    PutBase(img.base);
    m_UnlockTeams.swap(img.unlockTeams);
    m_UnlockPlayers.swap(img.unlockPlayers);
    f.Close();
    // Has to come after the members are set, because WriteHeader takes its values from them, and
    // after the file is closed, because it is now written. If it fails, the mended values still
    // hold in memory and the load succeeds.
    if (mended && !SaveSetting()) AppLogException("the mended settings of %s could not be saved", SAVE_NAME);
    return true;
}

// The buffer is made for the largest unlock block and then cut to the bytes really written, so the
// patch does not put zeros over what lies behind them.
bool CTournament::BuildHeadPatch(Patch& p) {
    p.offset = 0;
    p.bytes.assign(OFS_UNLOCK_BLOCK + UNLOCK_BLOCK_SIZE, 0);
    CMemoryStream m(p.bytes.data(), static_cast<int>(p.bytes.size()));
    if (!WriteHeader(m) || !WriteBaseAndUnlock(m)) return false;
    p.bytes.resize(m.GetPosition());
    return true;
}

// The base block is filled from the database now in memory. In an existing file the competition
// areas stay as they are.
bool CTournament::Save() {
    Patch p;
    return BuildHeadPatch(p) && WritePatches({p}, !IsFileExist(SAVE_NAME));
}

// Writes the header alone, which spares the database blocks when only settings changed. The
// position must be exactly HEADER_END: a shorter header would leave zeros in the patch, and they
// would overwrite stored values. Without a file the whole head is saved instead, as a header alone
// could not be loaded again.
bool CTournament::SaveSetting() {
    Patch p;
    p.offset = 0;
    p.bytes.resize(HEADER_END);
    CMemoryStream m(p.bytes.data(), HEADER_END);
    if (!WriteHeader(m) || m.GetPosition() != HEADER_END) return false;
    if (!IsFileExist(SAVE_NAME)) return Save();
    return WritePatches({p}, false);
}

// --- competitions ---

bool CTournament::ReadDataBaseAt(int offset) {
    CFolderLock::Scope hold;
    if (!ReadyToRead(hold)) return false;
    CFileStream f;
    if (!CommonFileOpen(f, SAVE_NAME, CRawFile::OPEN_READ)) return false;
    std::vector<unsigned char> bytes(DB_BLOCK_SIZE);
    // A whole block must be there; a short read leaves the database in memory alone.
    if (!f.SetPosition(offset) || f.Read(bytes.data(), DB_BLOCK_SIZE) != DB_BLOCK_SIZE) {
        AppLogException("%s has no database block at %d", SAVE_NAME, offset);
        return false;
    }
    CMemoryStream m(bytes.data(), DB_BLOCK_SIZE);
    return LoadDataBase(m);
}

bool CTournament::LoadMatchRuler(CStream& s) { return m_pRuler && ReadRulerSlot(*m_pRuler, s, m_nType); }

bool CTournament::ReadRulerSlot(IMatchRuler& ruler, CStream& s, int type) {
    // An offset of 0 means that the type has no slot. It cannot be a real one, since the file
    // starts with its header.
    int slot = RulerSlotOffset(type);
    if (slot == 0 || !s.SetPosition(slot)) return false;
    // A slot is outside data: the ruler refuses a state that is not sound, or of another competition. A
    // career answers with the type of its day's competition and checks its own state.
    bool career = type == CL_MASTER_LEAGUE || type == CL_BECOME_LEGEND;
    return ruler.Load(s) && (career || ruler.GetCLType() == type);
}

// Flag 0 means nothing is saved, so there is nothing to check. Otherwise the database copy and
// then the ruler's slot are read into local objects, and m_pRuler is not used. CL_KV_LEAGUE has no
// database copy, and a type without a ruler is done after its copy.
bool CTournament::CheckCompetition(const unsigned char* file, int size, int type, int flag, std::string* why) {
    if (flag == 0) return true;
    if (flag != 1) return Fail(why, "saved flag " + std::to_string(flag) + " is neither 0 nor 1");
    if (type != CL_KV_LEAGUE) {
        int copy = DataBaseCopyOffset(type);
        // The subtraction also covers a file that ends before the copy starts: size 1000 and copy
        // 4000 give -3000, which is less than any block.
        if (size - copy < DB_BLOCK_SIZE) return Fail(why, "database copy at " + std::to_string(copy) + " is cut off");
        CMemoryStream m(const_cast<unsigned char*>(file) + copy, DB_BLOCK_SIZE);
        DataBaseBlock block;
        std::string blockWhy;
        if (!ReadDataBaseBlock(m, block, &blockWhy))
            return Fail(why, "database copy at " + std::to_string(copy) + ": " + blockWhy);
    }
    std::unique_ptr<IMatchRuler> ruler(NewRuler(static_cast<CL_TYPE>(type)));
    if (!ruler) return true;
    int slot = RulerSlotOffset(type);
    if (slot >= size) return Fail(why, "ruler slot at " + std::to_string(slot) + " is cut off");
    // The stream spans the whole file, because ReadRulerSlot seeks to an offset counted from the
    // file's start.
    CMemoryStream m(const_cast<unsigned char*>(file), size);
    if (!ReadRulerSlot(*ruler, m, type)) return Fail(why, "ruler slot at " + std::to_string(slot) + " is not sound");
    return true;
}

// Checks each saved competition by itself and clears the flags of the damaged ones, in memory and
// in the file. Their types are left in m_LostCompetitions. If the file cannot be read, that list
// stays empty and the flags stay as loaded.
void CTournament::DropDamagedCompetitions() {
    m_LostCompetitions.clear();
    std::vector<unsigned char> bytes;
    {
        // The inner block ends the stream's life before the file is written further down.
        CFileStream f;
        int length = CommonFileOpen(f, SAVE_NAME, CRawFile::OPEN_READ) ? f.GetLength() : -1;
        if (length < 0 || length > SAVE_FILE_MAX) return;
        bytes.resize(static_cast<size_t>(length));
        if (f.Read(bytes.data(), length) != length) return;
    }
    std::vector<TournamentSaveInfo> flags = m_SavedFlags;
    for (int t = 0; t < SAVED_FLAG_COUNT; ++t) {
        std::string why;
        if (CheckCompetition(bytes.data(), static_cast<int>(bytes.size()), t, flags[t].m_bSaved, &why)) continue;
        AppLogException("the saved competition of type %d in %s is damaged (%s); it is dropped, the rest is kept", t,
                        SAVE_NAME, why.c_str());
        flags[t].m_bSaved = 0;
        m_LostCompetitions.push_back(t);
    }
    if (m_LostCompetitions.empty()) return;
    // The whole file is kept for the user before the damaged competitions leave it.
    if (!KeepCopyAside(bytes)) AppLogException("a copy of the damaged %s could not be kept", SAVE_NAME);
    m_SavedFlags.swap(flags);
    Patch p;
    // Only the flag vector is rewritten, its leading count included. The bytes of a dropped
    // competition stay in their place, but with its flag at 0 they are no longer checked or
    // offered as saved.
    p.offset = OFS_SAVED_FLAGS;
    p.bytes.resize(4 + SAVED_FLAG_COUNT);
    CMemoryStream m(p.bytes.data(), static_cast<int>(p.bytes.size()));
    if (!SaveVector(m, m_SavedFlags) || !WritePatches({p}, false))
        AppLogException("the damaged competitions' flags could not be cleared in %s", SAVE_NAME);
}

bool CTournament::SerialiseRuler(std::vector<unsigned char>& out) {
    if (!m_pRuler || GetMatcherBegin() == 0) return false;
    // The state is measured first: a state larger than its slot would overwrite the next one.
    int room = RulerSlotRoom(m_nType);
    // The spare byte makes an oversized state visible. With a room of 100 the buffer has 101
    // bytes: a state of 100 ends at position 100 and fits, a longer one gets past 100 and is
    // refused.
    out.assign(room + 1, 0);
    CMemoryStream m(out.data(), room + 1);
    m_pRuler->Save(m);
    int size = m.GetPosition();
    if (size > room) {
        AppLogException("competition %d does not fit its save slot (%d bytes)", m_nType, room);
        return false;
    }
    out.resize(size);
    return true;
}

bool CTournament::SaveMatchRuler(CStream& s) {
    std::vector<unsigned char> bytes;
    if (!SerialiseRuler(bytes)) return false;
    int size = static_cast<int>(bytes.size());
    return s.SetPosition(GetMatcherBegin()) && s.Write(bytes.data(), size) == size;
}

// m_nType must be set before the call, as it decides which ruler is made. The old ruler is deleted
// here, and the result tells whether the base database could be read.
bool CTournament::NewTournament() {
    StringInGame::SetHeroName(nullptr);
    delete m_pRuler;
    m_pRuler = nullptr;
    CreateTypeTournament(static_cast<CL_TYPE>(m_nType));
    // A new competition starts from the user's own database, not from a competition's copy.
    return ReadDataBaseAt(OFS_BASE_DB);
}

bool CTournament::LoadTournament() {
    StringInGame::SetHeroName(nullptr);
    delete m_pRuler;
    m_pRuler = nullptr;
    // The type indexes m_SavedFlags and selects file offsets, so it must be in range before either
    // is used. The former ruler is gone by now, even when the call fails.
    if (m_nType >= SAVED_FLAG_COUNT) return false;
    CreateTypeTournament(static_cast<CL_TYPE>(m_nType));
    CFolderLock::Scope hold;
    if (!ReadyToRead(hold)) return false;
    // The ruler's state first: a slot that is refused leaves the database as it was.
    if (m_pRuler) {
        CFileStream f;
        if (!CommonFileOpen(f, SAVE_NAME, CRawFile::OPEN_READ) || !LoadMatchRuler(f)) {
            AppLogException("the saved competition of type %d cannot be continued", m_nType);
            delete m_pRuler;
            m_pRuler = nullptr;
            return false;
        }
    }
    // CL_KV_LEAGUE has no copy of its own and goes on with the database in memory.
    return m_nType == CL_KV_LEAGUE || ReadDataBaseAt(DataBaseCopyOffset(m_nType));
}

// Collects every changed block first and hands them to one WritePatches call, so that the flag,
// the database copy and the ruler's state reach the file together or not at all.
bool CTournament::SaveTournament() {
    if (m_nType >= SAVED_FLAG_COUNT) return false;
    std::vector<Patch> patches;
    bool firstSave = m_SavedFlags[m_nType].m_bSaved == 0;
    bool career = m_nType == CL_MASTER_LEAGUE || m_nType == CL_BECOME_LEGEND;
    // A career writes its database copy at every save, because its squads change as it goes on.
    // Other competitions write theirs only at the first save.
    if (m_nType != CL_KV_LEAGUE && (firstSave || career)) {
        Patch db;
        db.offset = DataBaseCopyOffset(m_nType);
        db.bytes.resize(DB_BLOCK_SIZE);
        CMemoryStream m(db.bytes.data(), DB_BLOCK_SIZE);
        if (!SaveDataBase(m)) return false;
        patches.push_back(std::move(db));
    }
    // The flag is set in a copy, which replaces m_SavedFlags after the write has succeeded. After
    // a failed first save the flag is still 0, so the next attempt writes the database copy and
    // the flags again.
    std::vector<TournamentSaveInfo> flags = m_SavedFlags;
    flags[m_nType].m_bSaved = 1;
    if (firstSave) {
        Patch p;
        p.offset = OFS_SAVED_FLAGS;
        p.bytes.resize(4 + SAVED_FLAG_COUNT);
        CMemoryStream m(p.bytes.data(), static_cast<int>(p.bytes.size()));
        if (!SaveVector(m, flags)) return false;
        patches.push_back(std::move(p));
    }
    if (m_pRuler) {
        Patch r;
        r.offset = GetMatcherBegin();
        if (!SerialiseRuler(r.bytes)) return false;
        patches.push_back(std::move(r));
    }
    // Without a file (it could not be made at start-up) the head comes first, so the file is whole.
    bool fresh = !IsFileExist(SAVE_NAME);
    if (fresh) {
        Patch head;
        if (!BuildHeadPatch(head)) return false;
        // The head holds m_SavedFlags without the new flag. It must stand before the flags patch,
        // which then overwrites that part; behind it, the head would clear the flag again.
        patches.insert(patches.begin(), std::move(head));
    }
    if (!WritePatches(patches, fresh)) return false;
    m_SavedFlags.swap(flags);
    return true;
}

// Leaves without saving: progress since the last SaveTournament is lost. The base database is read
// back from the file, and if that fails, the one in memory stays and the result is false.
bool CTournament::ExitTournament() {
    // The hero's name entry belongs to the career being left.
    StringInGame::SetHeroName(nullptr);
    m_nType = CL_NONE;
    m_bInTournament = false;
    delete m_pRuler;
    m_pRuler = nullptr;
    return ReadDataBaseAt(OFS_BASE_DB);
}

bool CTournament::LoadDBFromPak() {
    CMemoryStream team("db_team.bin"), player("db_player.bin"), name("db_name.bin");
    std::vector<STeamExDatabase> teams;
    std::vector<CPlayerInfo> players;
    std::string why;
    bool sound = CDataBase::ReadDataBaseFiles(team, player, name, teams, players, &why);
    if (!sound) {
        AppLogException("the database is not loaded: %s", why.c_str());
        // A database already in memory stays. Without one the store holds zero records, so that the
        // queries answer, and never writes them into the save file.
        if (!m_Teams.empty()) return false;
        m_bNoDataBase = true;
    } else {
        m_bNoDataBase = false;
    }
    m_Teams.swap(teams);
    m_Players.swap(players);
    m_FreeAgents.clear();
    // Runs after the swap, so that it works on the new team and player tables and not on the old
    // ones.
    ResetTeamPlayerInfo();
    return sound;
}
