// kvanim list|check|sheet [--res DIR] [--content DIR]: the match animations as the game loads them.
//   list   every action: key frames, period, tick count, and the behaviours that play it.
//   check  the rules the logic relies on, over the built sets, "KeyFrameInfo.dat", the game's hand
//          tables and the recipe; exit 1 naming every rule broken ("rule NAME: ...").
//   sheet ACTION OUT.png  the action's key frames drawn in a strip, the contact key marked.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "AnimTool.h"
#include "ToolPaths.h"
#include "ToolUsage.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "host/Host.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

extern CGame* g_pGameApp;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

int List(const CAnimationManager& m) {
    for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a) {
        const _AnimationSetInfo* i = m.GetAnimationSetInfo(a);
        std::printf("%3d %-34s keys=%-3d period=%-6d ticks=%-3d", a, CAnimationManager::szActName[a],
                    kvanim::Keys(m, a), i->nPeriod, i->nTickCount);
        for (int b = 0; b < CAnimationManager::BEHAVIOR_COUNT; ++b)
            if (CAnimationManager::GetPlayerActionFromBehavior(b) == a) std::printf(" %d", b);
        std::printf("\n");
    }
    return 0;
}

int Usage(const std::string& error, bool help = false) {
    return kvtools::PrintUsage("kvanim",
                               "usage: kvanim list|check [--res DIR] [--content DIR]\n"
                               "       kvanim sheet ACTION OUT.png [--res DIR] [--content DIR]\n",
                               help, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (kvtools::AskedForHelp(argc, argv)) return Usage("", true);
    const std::string mode = argc > 1 ? argv[1] : "";
    std::vector<std::string> words;
    std::string res = kvtools::ExeDir() + "/../res", content = KAVRIN_CONTENT_DIR;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--res" || a == "--content") && i + 1 < argc)
            (a == "--res" ? res : content) = argv[++i];
        else if (a.rfind("--", 0) == 0)
            return Usage(kvtools::UnknownArgument(a));
        else
            words.push_back(a);
    }
    const bool sheet = mode == "sheet" && words.size() == 2;
    if (!sheet && !((mode == "list" || mode == "check") && words.empty()))
        return Usage(mode.empty()                                           ? "a command is missing"
                     : mode != "list" && mode != "check" && mode != "sheet" ? kvtools::UnknownCommand(mode)
                     : mode == "sheet"                                      ? "sheet needs an ACTION and OUT.png"
                                                                            : kvtools::UnknownArgument(words[0]));
    const int action = sheet ? kvanim::ActionOfName(words[0]) : 0;
    if (action < 0) {
        std::fprintf(stderr, "kvanim: no action %s (kvanim list names them)\n", words[0].c_str());
        return 2;
    }
    host::GetConfig().resDir = res;
    CGame game;
    g_pGameApp = &game;
    game.m_pResourceManager = new CResourceManager();
    game.m_pResFile = new CResFile();
    // Without the pack every action would be listed and checked as the stand-in the game plays.
    if (!game.m_pResFile->Open("res.pak")) {
        std::fprintf(stderr, "kvanim: no readable res.pak in %s (--res names the content folder)\n", res.c_str());
        return 2;
    }
    game.m_pResourceManager->AddResFile(game.m_pResFile, 1);
    CGlobal global(&game);
    SetGlobal(&global);
    CAnimationManager m;
    const bool allLoaded = m.Initialize(nullptr) != 0;
    if (mode == "list") {
        const int rc = List(m);
        if (allLoaded) return rc;
        std::fprintf(stderr, "kvanim: the animations of %s/res.pak did not all load (the log names them)\n",
                     res.c_str());
        return 1;
    }
    kvtools::AnimRecipe recipe;
    std::string error;
    if (!recipe.Parse(ReadText(content + "/player/rig.txt"), ReadText(content + "/player/actions.txt"), error)) {
        std::printf("rule recipe: %s\n", error.c_str());
        return 1;
    }
    const kvanim::Loaded loaded{m, recipe};
    return sheet ? kvanim::Sheet(loaded, action, content + "/player/rig.txt", words[1]) : kvanim::Check(loaded);
}
