// Installing a database pack that the service sent: the bytes go to a temporary file beside the user's
// copy, which is opened and checked as a pack; only then is it moved over the copy and mounted in
// place of the game's database pack, the database reloaded from it, and the new version and unlocks
// recorded. Any failure keeps the old pack mounted and saves nothing.
#pragma once

class CGame;
class CResFile;

namespace DataBaseUpdate {

enum { MAX_NEW_TEAMS = 3 };  // the unlock tables know three teams

// A pack of length bytes fits a size the service announced in thousands of bytes, whichever way the
// service rounded.
bool FitsAnnouncedSize(int length, int thousands);
// The first step: the temporary file written whole and opened as a pack whose database records read
// whole; null, with the file removed, on any failure. The file stays beside the copy until MountPack.
CResFile* WriteCheckedPack(const char* bytes, int length, int thousands);
// The second step: the checked pack moved over the copy, mounted as the game's database pack (the
// game owns it; the old one is deleted), the database reloaded, at most MAX_NEW_TEAMS unlocks and the
// version recorded and saved. False, with the old pack still mounted, when it cannot be moved or the
// database does not reload; the pack is then deleted.
bool MountPack(CGame* game, CResFile* pack, int newTeams, int version);
// Both steps; false when nothing was installed.
bool Install(CGame* game, const char* bytes, int length, int thousands, int newTeams, int version);

}  // namespace DataBaseUpdate
