// What the layers below the game (system, m3d, gles, Zimal, MusicAccess) may ask of it: the current
// state, the match being played, the user's side, text editing, the multiplayer host, the loaded texts
// and the packs. Free functions implemented in src/game; those layers include no other game header
// (scripts/check-layers.sh keeps it so). Each answers for the game object or team manager it is given,
// and a null one gives the answer of "no game" or "no match".
#pragma once
#include <cstdint>

class CGame;
class CKeypad;
class CResourceManager;
class CTeamManager;
struct CTextTables;

namespace GameAccess {

// ---- the game object
bool InMatch(CGame* game);  // the match state is the current one
bool MatchRunning(CGame* game);
bool MatchPaused(CGame* game);
int TrainingLesson(CGame* game);  // 0: no lesson
// The frame-time factor; `none` without a game.
int FpsModify(CGame* game, int none);
// The screen size the game keeps; false (w and h untouched) without a game.
bool ScreenSize(CGame* game, int& w, int& h);
CKeypad* MainKeypad(CGame* game);
// The packs of the game and of the online service, in the order a named resource is looked up;
// null while they are not open. They belong to the game object of the global data.
CResourceManager* GameResources();
CResourceManager* OnlineResources();

// ---- the match of the game's AI manager
bool HasMatch(CGame* game);  // an AI manager with its team manager
bool Replaying(CGame* game);
bool ComputerOnlyMatch(CGame* game);
bool FastComputerMatch(CGame* game);  // computer-only play sped up past one update a frame
void ChangeComputerMatchSpeed(CGame* game, bool faster);
bool AtCorner(CGame* game);
// Open play past its first update, nobody on the ball.
bool LooseBallInOpenPlay(CGame* game);
int BallHolderTeam(CGame* game);  // -1: nobody

// ---- a match's team manager
int MatchState(const CTeamManager* tm);      // MATCH_STATE, 0 without one
int HomeTeamNumber(const CTeamManager* tm);  // database team id + 1, 0 without one
int BallRenderX(const CTeamManager* tm);
int EntranceStep(const CTeamManager* tm);  // the walk-on's step, 0 outside it

// ---- the user and the devices
int UserSide();      // the side this device plays in the current state
bool TextEditing();  // the on-screen keyboard is up
bool MultiplayerHost();
bool MultiplayerGuest();

// ---- the loaded texts (the global data's), null before it exists
CTextTables* Texts();
// A number in the Japanese font's glyph codes, in the global data's format buffer.
const unsigned short* FormatNumberJP(int n);

// ---- the database
// The country of a club's league, as far as the crowd's chants tell them apart.
enum ClubCountry { CLUB_ELSEWHERE, CLUB_ENGLAND, CLUB_FRANCE, CLUB_GERMANY, CLUB_BRAZIL };
ClubCountry CountryOfClub(uint16_t team);

}  // namespace GameAccess
