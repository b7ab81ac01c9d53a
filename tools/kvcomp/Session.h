// kvcomp's hold on the game: the content and user folders as the game sees them, the competition store
// with its save file "kvbsav", and the competition kvcomp plays. A competition of the store (the
// leagues and the game's own league) is kept in its slot of the save file; a friendly series, which the
// game plays only inside the single-player career, is kept in kvcomp's own file "kvbcomp" in the user's
// folder. "kvbcomp" also names the competition the commands continue.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"

namespace kvcomp {

// The command line, as every command sees it.
struct Options {
    std::string command;
    std::vector<std::string> words;  // after the command: what show prints
    std::string home, res;           // empty: the game's defaults
    std::string type;                // a competition type number, or "friendly"
    int team = -1;
    unsigned seed = 1;
    std::vector<int> teams;  // a hand-made draw
    int rounds = 1;
    bool toEnd = false;
    bool hasResult = false;
    int homeGoals = 0, awayGoals = 0;
};

class Session {
public:
    enum { FRIENDLY = 255 };  // the competition kind kept in "kvbcomp" for a friendly series

    Session();
    ~Session();
    // The folders, packs, texts and the store with its save file.
    bool Open(const Options& o, std::string& error);
    // A new competition of the kind as the menus start it; it is saved at once.
    bool Start(int kind, uint16_t team, const std::vector<uint16_t>& teams, std::string& error);
    // The competition the last new started.
    bool Continue(std::string& error);
    bool Save(std::string& error);

    IMatchRuler* Ruler() { return m_bFriendly ? m_pFriendly.get() : CTournament::GetCurTournament(); }
    int Kind() const { return m_nKind; }
    const char* KindName() const;
    // Where the next round's draws start: a digest of the competition's saved state, so a round plays
    // the same whether or not the program stopped before it.
    unsigned RoundSeed();

private:
    bool WriteCompFile(const std::vector<uint8_t>& rulerState, std::string& error);
    bool ReadCompFile(std::vector<uint8_t>& rulerState, std::string& error);
    std::vector<uint8_t> RulerState();

    CGame m_Game;
    std::unique_ptr<CGlobal> m_pGlobal;
    std::unique_ptr<CTournament> m_pStore;
    std::unique_ptr<CFriendlyRuler> m_pFriendly;
    bool m_bFriendly = false;
    int m_nKind = CL_NONE;
};

// Team and player names as the game shows them (English texts).
std::string TeamName(uint16_t team);
std::string PlayerName(uint16_t id);

int RunNew(Session& s, const Options& o);
int RunPlay(Session& s, const Options& o);
int RunShow(Session& s, const Options& o);

}  // namespace kvcomp
