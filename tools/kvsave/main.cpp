// kvsave dump FILE: prints the save file's header, settings, trophies, saved flags and where each block
// lies. kvsave check FILE: says whether the file is sound (exit 0) or not (exit 1, with the reason).
// A file longer than the layout's end, a folder or a device is refused before it is read (exit 2).
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "PackWriter.h"
#include "ToolUsage.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "system/MemoryStream.h"

using namespace SaveFileLayout;

namespace {

// Dump walks the rows in this order and uses byte as the index into the settings, so the order
// here only sets the order of the printout. The array is SETTING_SIZE long whatever is listed: a
// setting added without a row would leave a null name for Dump to print.
const struct {
    SETTING byte;
    const char* name;
} kSettingNames[SETTING_SIZE] = {
    {SETTING_MATCH_LENGTH, "match length"},
    {SETTING_DIFFICULTY, "difficulty"},
    {SETTING_LANGUAGE, "language"},
    {SETTING_RESERVED, "reserved"},
    {SETTING_MUSIC_VOLUME, "music volume"},
    {SETTING_VOICE_VOLUME, "commentary volume"},
    {SETTING_SFX_VOLUME, "effects volume"},
    {SETTING_TOUCHPAD_OPTION, "touch-pad option"},
    {SETTING_ORIENTATION, "orientation follows device"},
    {SETTING_GAME_OPTION, "game option"},
    {SETTING_TUTORIAL, "tutorial pending"},
    {SETTING_PLAYER_SWITCH, "player switching"},
    {SETTING_TOUCH_MODE, "touch control mode"},
};

// Looks at from up to but not including to, cut at the end of the data: with 150 bytes, 100 to 200
// reads 100 to 149. A range wholly past the end counts as zero, which is how a short file shows
// its later blocks as never written.
bool AllZero(const std::vector<unsigned char>& bytes, int from, int to) {
    for (int i = from; i < to && i < static_cast<int>(bytes.size()); ++i)
        if (bytes[i]) return false;
    return true;
}

// Each competition read as the store reads it when the game starts or continues it; false with the
// first one that fails. print lists every competition with something in the file.
bool CheckCompetitions(std::vector<unsigned char>& bytes, const CTournament::SaveImage& img, bool print,
                       std::string& why) {
    // The loop goes on after a failure so that a dump still lists the remaining competitions.
    bool sound = true;
    const int size = static_cast<int>(bytes.size());
    for (int t = 0; t < SAVED_FLAG_COUNT; ++t) {
        int flag = img.savedFlags[t].m_bSaved, copy = DataBaseCopyOffset(t), slot = RulerSlotOffset(t);
        std::string failure;
        bool ok = CTournament::CheckCompetition(bytes.data(), size, t, flag, &failure);
        // The first failure alone goes into why; a later one shows up just in its own printed row,
        // through failure.
        if (!ok && sound) {
            sound = false;
            why = "competition of type " + std::to_string(t) + ": " + failure;
        }
        // A block never written reads as zeros (or lies past the end of the file).
        int slotEnd = t + 1 < SAVED_FLAG_COUNT ? slot + RulerSlotRoom(t) : size;
        // The CL_KV_LEAGUE type is taken to have no database copy, so bytes at its computed offset
        // are not counted as one and its row says "none".
        bool copyWritten = t != CL_KV_LEAGUE && !AllZero(bytes, copy, copy + DB_BLOCK_SIZE);
        // The last slot has no following slot to bound it, so its end is the end of the file and
        // its room is printed as -1.
        bool slotWritten = !AllZero(bytes, slot, slotEnd);
        // A plain check stops here, its verdict being already set above. In a dump, a competition
        // is skipped when its flag is 0 and both its blocks are blank.
        if (!print || (flag == 0 && !copyWritten && !slotWritten)) continue;
        std::string copyState = t == CL_KV_LEAGUE ? "none" : copyWritten ? "written" : "never written";
        std::printf("  type %2d: saved %d, database copy at %d: %s; ruler slot at %d (room %d): %s; %s\n", t, flag,
                    copy, copyState.c_str(), slot, t + 1 < SAVED_FLAG_COUNT ? RulerSlotRoom(t) : -1,
                    slotWritten ? "written" : "never written",
                    ok ? (flag ? "can be continued" : "not saved") : ("not sound: " + failure).c_str());
    }
    return sound;
}

int Dump(std::vector<unsigned char>& bytes) {
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    CTournament::SaveImage img;
    std::string why;
    // Everything printed below comes from img, so a file that fails here gets its reason and no
    // partial dump.
    if (!CTournament::ReadSaveImage(m, img, &why)) {
        std::printf("not a sound save file: %s\n", why.c_str());
        return 1;
    }
    std::printf("file size %zu bytes (a new file has %d)\n", bytes.size(), static_cast<int>(NEW_FILE_SIZE));
    std::printf("header at %d: magic 0x%08X, database version %d, new-team unlock %d\n", OFS_MAGIC, img.magic,
                img.dbVersion, img.unlock);
    std::printf("settings at %d:\n", OFS_SETTINGS);
    for (const auto& s : kSettingNames) {
        std::printf("  %2d %-28s %d", s.byte, s.name, img.settings[s.byte]);
        // A setting out of range is noted beside its value and does not by itself change the
        // result of the dump.
        if (!CTournament::SettingInRange(s.byte, img.settings[s.byte]))
            std::printf(" (out of range: the game takes %d)", CTournament::SettingDefault(s.byte));
        std::printf("\n");
    }
    // The first byte is the lowest: bytes 05 01 00 00 give 0x00000105. The last byte is cast
    // before its shift so that its top bit lands in an unsigned and not in the sign of an int.
    unsigned earned = static_cast<unsigned>(img.achievement[0]) | (img.achievement[1] << 8) |
                      (img.achievement[2] << 16) | (static_cast<unsigned>(img.achievement[3]) << 24);
    std::printf("achievements at %d (%d bytes): earned bits 0x%08X\n", OFS_ACHIEVEMENTS, ACHIEVEMENT_SIZE, earned);
    std::printf("trophies at %d:", OFS_TROPHIES);
    int won = 0;
    for (int i = 0; i < TROPHY_COUNT; ++i) {
        const STrophyInfo& t = img.trophies[i];
        if (!t.m_bWon) continue;
        // won is both the count and the separator switch: it is 0 at the first trophy, which gets
        // no comma, and above 0 for the later ones.
        std::printf("%s %d (team %d, length %d, difficulty %d)", won++ ? "," : "", i, t.m_nTeamID, t.m_nMatchLength,
                    t.m_nDifficulty);
    }
    std::printf("%s\n", won ? "" : " none won");
    std::printf("saved flags at %d:", OFS_SAVED_FLAGS);
    for (int i = 0; i < SAVED_FLAG_COUNT; ++i) std::printf(" %d", img.savedFlags[i].m_bSaved);
    std::printf("\n");
    int custom = 0;
    // The flag itself is added up, so the sum is a number of teams as long as the flag is 0 or 1.
    for (const STeamExDatabase& t : img.base.teams) custom += t.m_bCustomName;
    std::printf("base database at %d (%d bytes): %zu teams (%d renamed), %zu players, %zu squads, %zu free agents\n",
                OFS_BASE_DB, DB_BLOCK_SIZE, img.base.teams.size(), custom, img.base.players.size(),
                img.base.squads.size(), img.base.freeAgents.size());
    std::printf("unlock block at %d (%d bytes): %zu teams, %zu players\n", OFS_UNLOCK_BLOCK, UNLOCK_BLOCK_SIZE,
                img.unlockTeams.size(), img.unlockPlayers.size());
    std::printf("competitions (copies from %d, ruler slots from %d):\n", OFS_DB_COPIES, OFS_RULER_SLOTS);
    std::string compWhy;
    // The verdict comes after the whole listing, so a dump can print every section and still end
    // with exit code 1.
    bool sound = CheckCompetitions(bytes, img, true, compWhy);
    if (!sound) std::printf("not sound: %s\n", compWhy.c_str());
    return sound ? 0 : 1;
}

int Check(std::vector<unsigned char>& bytes) {
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    CTournament::SaveImage img;
    std::string why;
    // The order matters: the competitions are checked against the flags in img, which
    // ReadSaveImage has to fill first. Whichever of the two fails leaves its reason in why.
    if (!CTournament::ReadSaveImage(m, img, &why) || !CheckCompetitions(bytes, img, false, why)) {
        std::printf("not sound: %s\n", why.c_str());
        return 1;
    }
    std::printf("sound\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    static const char kUsage[] = "usage: kvsave dump FILE | kvsave check FILE\n";
    if (kvtools::AskedForHelp(argc, argv)) return kvtools::PrintUsage("kvsave", kUsage, true);
    // argv[1] and argv[2] are used below with no further test, so a wrong command line has to end
    // here.
    const std::string wrong = kvtools::CommandFileError(argc, argv, {"dump", "check"});
    if (!wrong.empty()) return kvtools::PrintUsage("kvsave", kUsage, false, wrong);
    try {
        // A save file ends at most where its last ruler slot does; nothing longer is read.
        std::vector<unsigned char> bytes;
        std::string error;
        if (!kvtools::ReadInputFile(argv[2], SAVE_FILE_MAX, bytes, error)) {
            std::fprintf(stderr, "kvsave: %s\n", error.c_str());
            return 2;
        }
        // Whatever is not "dump" runs the check; this relies on the command having been matched
        // against the two names above.
        return std::strcmp(argv[1], "dump") == 0 ? Dump(bytes) : Check(bytes);
    } catch (const std::bad_alloc&) {
        // Running out of memory gives 2, like an unreadable file, so that 1 keeps meaning a file
        // that was read and found not sound.
        std::fprintf(stderr, "kvsave: not enough memory\n");
        return 2;
    }
}
