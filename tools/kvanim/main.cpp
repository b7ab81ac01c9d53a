// kvanim list|check [--res DIR] [--content DIR]: the match animations as the game loads them.
//   list   every action: key frames, period, tick count, and the behaviours that loop or hold on it.
//   check  the rules the logic relies on, over the built sets, "KeyFrameInfo.dat", the game's hand
//          tables and the recipe; exit 1 naming the first rule broken ("rule NAME: ...").
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "AnimRecipe.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBallCaptureInfo.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "host/Host.h"
#include "m3d/M3DXAnimationSet.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

extern CGame* g_pGameApp;

namespace {

std::string ExeDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    return p.substr(0, p.rfind('/'));
}

std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

int Broken(const char* rule, const std::string& what) {
    std::printf("rule %s: %s\n", rule, what.c_str());
    return 1;
}

int Keys(const CAnimationManager& m, int a) { return m.GetAnimationSetInfo(a)->nPeriod / 1024 + 1; }

std::string Stem(int a) {
    std::string n = CAnimationManager::szActName[a];
    return n.substr(0, n.size() - 5);
}

int List(const CAnimationManager& m) {
    for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a) {
        const _AnimationSetInfo* i = m.GetAnimationSetInfo(a);
        std::printf("%3d %-34s keys=%-3d period=%-6d ticks=%-3d", a, CAnimationManager::szActName[a], Keys(m, a),
                    i->nPeriod, i->nTickCount);
        for (int b = 0; b < CAnimationManager::BEHAVIOR_COUNT; ++b)
            if (CAnimationManager::GetPlayerActionFromBehavior(b) == a) std::printf(" %d", b);
        std::printf("\n");
    }
    return 0;
}

int Check(const CAnimationManager& m, const kvtools::AnimRecipe& recipe) {
    const double kTouch = 250, kHands = 250, kLanding = 700;  // engine units
    for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a) {
        const _AnimationSetInfo* i = m.GetAnimationSetInfo(a);
        if (!i->pSet || i->nPeriod <= 0 || (a > 0 && i->pSet == m.GetAnimationSetInfo(0)->pSet))
            return Broken("sets", std::string(CAnimationManager::szActName[a]) + " did not load");
        if (i->pSet->GetNumInterpolators() != 20)
            return Broken("sets", std::string(CAnimationManager::szActName[a]) + " lacks bone tracks");
        const int k = Keys(m, a);
        if (k < 2 || k >= 128) return Broken("length", Stem(a) + " has " + std::to_string(k) + " key frames");
    }
    struct MinKeys {
        int action, keys;
    } minimums[] = {{127, 28}, {136, 83}, {137, 83}, {116, 18}, {90, 23}, {91, 23}};
    for (const MinKeys& mk : minimums)
        if (Keys(m, mk.action) < mk.keys)
            return Broken("length", Stem(mk.action) + " needs " + std::to_string(mk.keys) + " key frames");
    // The hand tables: rows as many as key frames, the hands through every held row, the given rows.
    CPlayer keeper;
    keeper.m_nPosIndex = 0;
    for (const kvtools::HandTable& t : kvtools::BuildHandTables(recipe)) {
        const kvtools::AnimAction* a = recipe.Action(t.action);
        const _FOOTBALL_CaptureInfo& e = k_starrCaptureInfo[t.behaviors[0] - CAPTURE_FIRST_BEHAVIOR];
        int action = CAnimationManager::GetPlayerActionFromBehavior(t.behaviors[0]);
        if (!a || e.nRows != Keys(m, action))
            return Broken("hand rows", t.name + " has " + std::to_string(e.nRows) + " rows for " +
                                           std::to_string(Keys(m, action)) + " key frames");
        for (int k = 0; k < e.nRows; ++k) {
            const _FOOTBALL_CaptureFrame& f = e.pFrames[k];
            if (f.y == CAPTURE_NOT_HELD_Y) continue;
            kvtools::Vec3 h = recipe.HandsPoint(*a, k);
            if (t.mirrored) h[0] = -h[0];
            const double d =
                std::sqrt((h[0] - f.x) * (h[0] - f.x) + (h[1] - f.y) * (h[1] - f.y) + (h[2] - f.z) * (h[2] - f.z));
            if (d > kHands)
                return Broken("hands", t.name + " key " + std::to_string(k) + " off by " + std::to_string(int(d)));
        }
    }
    M3DXVector3 h;
    const int given[][5] = {{162, 0, 0, 3344, -1078}, {162, 30, 0, 3324, -1056}, {153, 50, 0, -512, 0}};
    for (const auto& g : given) {
        keeper.GetGKHandPosByBehavior(&h, g[0], g[1], 1);
        if (h != M3DXVector3(g[2], g[3], g[4])) return Broken("given rows", "behaviour " + std::to_string(g[0]));
    }
    for (int k = 0; k < 41; ++k) {
        keeper.GetGKHandPosByBehavior(&h, 174, k, 1);
        if (h != M3DXVector3(0, 5400, -260)) return Broken("given rows", "ThrowIn_Ready key " + std::to_string(k));
    }
    // The records: the touching bone at key 3c/2 where the record says.
    for (int b = 0; b < CAnimationManager::BEHAVIOR_COUNT; ++b) {
        _PlayerKeyFrameInfo r;
        CAnimationManager::GetPlayerKeyFrameInfo(b, &r);
        const kvtools::AnimAction* a = recipe.Action(Stem(r.nAction));
        if (r.nBehavior != b || r.nAction != CAnimationManager::GetPlayerActionFromBehavior(b))
            return Broken("records", "record " + std::to_string(b) + " missing");
        if (!a || a->touchBone.empty()) {
            if (r.nContactFrame || r.nReach)
                return Broken("records", "behaviour " + std::to_string(b) + " never touches");
            continue;
        }
        const int key = r.nContactFrame * 3 / 2;
        if (key >= Keys(m, r.nAction)) return Broken("touch key", "behaviour " + std::to_string(b) + " past its end");
        kvtools::Vec3 p = recipe.TouchPoint(*a, key);
        if (CPlayer::IsMirroredBehavior(b)) p[0] = -p[0];
        const double reach = std::sqrt(p[0] * p[0] + p[2] * p[2]);
        const double ang = r.nContactDir * 2 * 3.14159265358979 / 16;
        const double ex = std::sin(ang) * r.nReach, ez = -std::cos(ang) * r.nReach;
        const double off = std::sqrt((p[0] - ex) * (p[0] - ex) + (p[2] - ez) * (p[2] - ez));
        if (std::fabs(reach - r.nReach) > kTouch || off > kTouch + reach * 0.2)
            return Broken("touch", "behaviour " + std::to_string(b) + " touches " + std::to_string(int(off)) + " away");
        if (p[1] < r.nLowHeight - kTouch || p[1] > r.nHighHeight + kTouch)
            return Broken("touch height", "behaviour " + std::to_string(b));
    }
    // Landings: the get-up starts where the dive ended.
    struct Dive {
        int behavior, turn;
    } dives[] = {{155, 0xC000}, {156, 0x4000}, {157, 0xC000}, {158, 0x4000}, {159, 0xC000},
                 {160, 0x4000}, {176, 0x4000}, {177, 0xC000}, {180, 0xC000}, {181, 0x4000},
                 {182, 0xC000}, {183, 0x4000}, {184, 0xC000}, {185, 0x4000}};
    const kvtools::AnimAction* getUp = recipe.Action("GET_UP");
    for (const Dive& d : dives) {
        const kvtools::AnimAction* a = recipe.Action(Stem(CAnimationManager::GetPlayerActionFromBehavior(d.behavior)));
        std::vector<kvtools::Mat3> rot;
        std::vector<kvtools::Vec3> pos;
        recipe.Pose(*a, a->keys - 2, rot, pos);  // the key the clock holds
        kvtools::Vec3 end = kvtools::Vec3{pos[0][0], 0, pos[0][2]};
        if (CPlayer::IsMirroredBehavior(d.behavior)) end[0] = -end[0];
        recipe.Pose(*getUp, 0, rot, pos);
        keeper.m_Status.vPos = M3DXVector3();
        keeper.m_Status.nBehavior = static_cast<uint8_t>(d.behavior);
        keeper.m_Status.nFacing = static_cast<uint16_t>(d.turn);
        keeper.m_Status.nDirection = static_cast<int16_t>(d.turn >> 12);
        keeper.MoveKeeperForLanding(138);
        CVectorHelper vh;
        const M3DXVector3 start =
            keeper.m_Status.vPos +
            vh.Vec3FromVecAndDegree(M3DXVector3(static_cast<int>(pos[0][0] * kvtools::kEngineUnitsPerMeshUnit), 0,
                                                static_cast<int>(pos[0][2] * kvtools::kEngineUnitsPerMeshUnit)),
                                    d.turn);
        const double ex = end[0] * kvtools::kEngineUnitsPerMeshUnit, ez = end[2] * kvtools::kEngineUnitsPerMeshUnit;
        const double gap = std::sqrt((start.x - ex) * (start.x - ex) + (start.z - ez) * (start.z - ez));
        if (gap > kLanding)
            return Broken("landing",
                          "behaviour " + std::to_string(d.behavior) + " lands " + std::to_string(int(gap)) + " away");
    }
    std::printf("kvanim check: every rule holds\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    std::string res = ExeDir() + "/../res", content = ExeDir() + "/../../../content";
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--res")
            res = argv[i + 1];
        else if (std::string(argv[i]) == "--content")
            content = argv[i + 1];
    }
    if (mode != "list" && mode != "check") {
        std::fprintf(stderr, "usage: kvanim list|check [--res DIR] [--content DIR]\n");
        return 2;
    }
    host::GetConfig().resDir = res;
    CGame game;
    g_pGameApp = &game;
    game.m_pResourceManager = new CResourceManager();
    game.m_pResFile = new CResFile();
    if (game.m_pResFile->Open("res.pak")) game.m_pResourceManager->AddResFile(game.m_pResFile, 1);
    CGlobal global(&game);
    SetGlobal(&global);
    CAnimationManager m;
    const int loaded = m.Initialize(nullptr);
    if (mode == "list") return List(m);
    kvtools::AnimRecipe recipe;
    std::string error;
    if (!recipe.Parse(ReadText(content + "/player/rig.txt"), ReadText(content + "/player/actions.txt"), error))
        return Broken("recipe", error);
    if (!loaded) return Broken("sets", "the sets, the records or the nets did not all load (see the log)");
    return Check(m, recipe);
}
