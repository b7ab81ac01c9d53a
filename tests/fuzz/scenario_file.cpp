// kvmatch's scenario files on arbitrary text, each run as kvmatch --scenario runs it: a new match
// between the sample database's first two teams, in play, then the script's lines (once in each
// weather of a weathers line). Whatever a line holds, a value the simulation's arithmetic cannot take
// is refused by the reader, never played.
// Scripts whose runs add up to more than a few hundred updates are passed over, to keep inputs short.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include "FuzzFolder.h"
#include "Runner.h"
#include "ToolPaths.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/NewMatchInfo.h"
#include "game/ai/TeamManager.h"

namespace {

const long long kUpdateBudget = 300;

// The updates the script's run, watch, trace and shots lines ask for (a shot at about 100), those of
// every weather when it has a weathers line.
long long AskedUpdates(const std::string& text) {
    std::istringstream lines(text);
    std::string line, op;
    long long total = 0, weathers = 1;
    while (std::getline(lines, line)) {
        std::istringstream in(line.substr(0, line.find('#')));
        if (!(in >> op)) continue;
        if (op.back() == ':' && !(in >> op)) continue;  // a line of one weather
        if (op == "weathers") {
            weathers = 0;
            for (std::string w; in >> w;) ++weathers;
            weathers = weathers > 0 ? weathers : 1;
        }
        long long n = 0;
        if (!(in >> n) || n <= 0) continue;
        if (op == "run" || op == "watch" || op == "trace") total += n;
        if (op == "shots") total += 100 * n;
        if (total > kUpdateBudget) break;
    }
    return total * weathers;
}

// The game object with the sample content and database, as kvmatch sets it up; made once.
CGame& Game() {
    static CGame* game = nullptr;
    if (game) return *game;
    const char* res = std::getenv("KAVRIN_RES_DIR");
    fuzz::Folder();
    host::GetConfig().resDir = res ? res : kvtools::ExeDir() + "/../res";
    game = new CGame();
    const kvmatch::Packs packs = kvmatch::OpenPacks(*game);
    if (!packs.res || !packs.db) {
        std::fprintf(stderr, "fuzz_scenario_file: no sample content in %s (KAVRIN_RES_DIR names it)\n",
                     host::GetConfig().resDir.c_str());
        std::exit(1);
    }
    (new CTournament())->LoadDBFromPak();
    game->m_pKVCamera = new CKVCamera();
    SetGlobal(new CGlobal(game));
    // The scenario's own lines go nowhere; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout)) std::exit(1);
    return *game;
}

// A new match in play: the machinery is built once (its animations take long to load); each run of
// each input starts a new match on it from the settings the first one had.
CAIManager* NewMatch(CGame& game) {
    static CAIManager* ai = nullptr;
    static _NewMatchInfo settings;
    static int step = 0;
    std::srand(1);
    if (!ai) {
        kvmatch::MatchSetup setup;
        setup.aiType = AI_TYPE_NORMAL;
        ai = kvmatch::BuildMatch(game, setup);
        if (!ai) std::abort();
        settings = ai->GetDevice()->m_NewMatchInfo;
        step = game.m_nTickTimeOffset;
    } else {
        ai->GetDevice()->m_NewMatchInfo = settings;
        game.m_nTickTimeOffset = step;
        ai->GetDevice()->NewMatch(AI_TYPE_NORMAL, 0);
    }
    CTeamManager* tm = ai->GetTeamManager();
    tm->m_Team[0].SetStartingLineUp();
    tm->SetMatchState(MATCH_STATE_PLAY, &tm->m_Team[0], 0, 0);
    return ai;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (AskedUpdates(text) > kUpdateBudget) return 0;
    CGame& game = Game();
    const std::string path = fuzz::Folder() + "/scenario.kvs";
    if (!fuzz::PutFile("scenario.kvs", data, size)) return 0;
    kvmatch::RunScenario(path, [&game](int) { return NewMatch(game); });
    return 0;
}
