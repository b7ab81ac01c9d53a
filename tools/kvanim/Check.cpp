// kvanim check: the rules the player logic relies on, over the loaded sets, "KeyFrameInfo.dat", the
// game's hand tables and the recipe. Every broken rule is printed as "rule NAME: ..."; exit 1 then.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include "AnimTool.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBallCaptureInfo.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXAnimationSet.h"

namespace kvanim {

namespace {

using kvtools::kEngineUnitsPerMeshUnit;
using kvtools::Vec3;

// Tolerances, engine units. The sets store joint moves in whole mesh units (21 engine units, so a
// joint lands up to 11 away) and rotations in 1/4096: over the chain from the root to a hand or a foot
// that moves a point by at most 16, so hands must lie within kRounding of their row. A record also
// stores distances in hundreds (up to 50 off) and directions in sixteenths of a turn (sideways up
// to a fifth of the reach off).
const double kRounding = 30, kStored = 50;
const double kLanding = 100;  // 4 cm: no visible jump from the dive to the get-up

class Report {
public:
    void Broken(const char* rule, const std::string& what) {
        if (++m_Count[rule] <= kShown) std::printf("rule %s: %s\n", rule, what.c_str());
    }
    int Finish() const {
        int rules = 0;
        for (const auto& r : m_Count) {
            if (r.second > kShown) std::printf("rule %s: %d more\n", r.first.c_str(), r.second - kShown);
            ++rules;
        }
        if (rules == 0) {
            std::printf("kvanim check: every rule holds\n");
            return 0;
        }
        std::printf("kvanim check: %d rule%s broken\n", rules, rules > 1 ? "s" : "");
        return 1;
    }

private:
    static const int kShown = 4;
    std::map<std::string, int> m_Count;
};

double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

std::string Num(double v) { return std::to_string(static_cast<int>(std::lround(v))); }

void CheckSets(const Loaded& l, Report& r) {
    const CAnimationManager& m = l.manager;
    for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a) {
        const _AnimationSetInfo* i = m.GetAnimationSetInfo(a);
        if (!i->pSet || i->nPeriod <= 0 || (a > 0 && i->pSet == m.GetAnimationSetInfo(0)->pSet)) {
            r.Broken("sets", Stem(a) + " did not load");
            continue;
        }
        if (i->pSet->GetNumInterpolators() != static_cast<int>(l.recipe.bones.size()))
            r.Broken("sets", Stem(a) + " lacks bone tracks");
        const int k = Keys(m, a);
        if (k < 2 || k >= 128) r.Broken("length", Stem(a) + " has " + std::to_string(k) + " key frames");
    }
    // INJURE loops from key 26, the celebrations hold on key 82, the card shows from key 17 and the
    // slides leave their marks through key 22.
    const struct { int action, keys; } minimums[] = {{127, 28}, {136, 83}, {137, 83}, {116, 18}, {90, 23}, {91, 23}};
    for (const auto& mk : minimums)
        if (Keys(m, mk.action) < mk.keys)
            r.Broken("length", Stem(mk.action) + " needs " + std::to_string(mk.keys) + " key frames");
    for (int g = 0; g < CAnimationManager::GOAL_COUNT; ++g)
        if (!m.GetGoal(g) || m.GetGoal(g)->NeedUpdate()) r.Broken("nets", "goal " + std::to_string(g) + " not settled");
}

// The game's hand tables against the loaded poses: as many rows as key frames, the hands on every
// held row.
void CheckHands(const Loaded& l, Report& r) {
    std::vector<kvtools::Mat3> wrot;
    std::vector<Vec3> wpos;
    for (int e = 0; e < CAPTURE_INFO_COUNT; ++e) {
        const _FOOTBALL_CaptureInfo& info = k_starrCaptureInfo[e];
        if (!info.pFrames) continue;
        const int b = CAPTURE_FIRST_BEHAVIOR + e, action = CAnimationManager::GetPlayerActionFromBehavior(b);
        const std::string who = "behaviour " + std::to_string(b) + " (" + Stem(action) + ")";
        if (info.nRows != Keys(l.manager, action)) {
            r.Broken("hand rows", who + " has " + std::to_string(info.nRows) + " rows for " +
                                      std::to_string(Keys(l.manager, action)) + " key frames");
            continue;
        }
        for (int k = 0; k < info.nRows; ++k) {
            const _FOOTBALL_CaptureFrame& f = info.pFrames[k];
            if (f.y == CAPTURE_NOT_HELD_Y || !BuiltPose(l, action, k, wrot, wpos)) continue;
            Vec3 h = l.recipe.HandsPoint(wrot, wpos);
            if (CPlayer::IsMirroredBehavior(b)) h[0] = -h[0];
            const Vec3 row = {double(info.bMirrored ? -f.x : f.x), double(f.y), double(f.z)};
            const double d = Distance(h, row);
            if (d > kRounding)
                r.Broken("hands", who + " key " + std::to_string(k) + ": the hands are " + Num(d) + " away");
        }
    }
}

// The rows every keeper and thrower relies on, in the game's tables and in the recipe's hold points.
void CheckGivenRows(const Loaded& l, Report& r) {
    struct Given {
        int behavior, key;
        Vec3 at;
    };
    std::vector<Given> given = {{162, 0, {0, 3344, -1078}}, {162, 30, {0, 3324, -1056}}, {153, 50, {0, -512, 0}}};
    for (int k = 0; k < 41; ++k) given.push_back({174, k, {0, 5400, -260}});
    CPlayer holder;
    holder.m_nPosIndex = 0;
    for (const Given& g : given) {
        const std::string who = "behaviour " + std::to_string(g.behavior) + " key " + std::to_string(g.key);
        M3DXVector3 h;
        holder.GetGKHandPosByBehavior(&h, g.behavior, g.key, 1);
        if (h != M3DXVector3(int(g.at[0]), int(g.at[1]), int(g.at[2])))
            r.Broken("given rows", who + " of the game's hand table");
        const kvtools::AnimAction* a =
            l.recipe.Action(Stem(CAnimationManager::GetPlayerActionFromBehavior(g.behavior)));
        Vec3 hold;
        const bool held = a && l.recipe.HoldPoint(*a, g.key, hold);
        if (g.at[1] == CAPTURE_NOT_HELD_Y ? held : !held || Distance(hold, g.at) > 0.5)
            r.Broken("given rows", who + " of the recipe's hold points");
    }
}

// The records against the touching bone of the loaded pose at key 3c/2.
void CheckRecords(const Loaded& l, int records, Report& r) {
    if (records < CAnimationManager::BEHAVIOR_COUNT)
        r.Broken("records", "KeyFrameInfo.dat gave " + std::to_string(records) + " of 225 records");
    std::vector<kvtools::Mat3> wrot;
    std::vector<Vec3> wpos;
    for (int b = 0; b < CAnimationManager::BEHAVIOR_COUNT; ++b) {
        _PlayerKeyFrameInfo rec;
        CAnimationManager::GetPlayerKeyFrameInfo(b, &rec);
        const std::string who = "behaviour " + std::to_string(b) + " (" + Stem(rec.nAction) + ")";
        const kvtools::AnimAction* a = l.recipe.Action(Stem(rec.nAction));
        if (rec.nBehavior != b || rec.nAction != CAnimationManager::GetPlayerActionFromBehavior(b)) continue;
        if (!a || a->touchBone.empty()) {
            if (rec.nContactFrame || rec.nReach || rec.nHighHeight)
                r.Broken("records", who + " never touches the ball");
            continue;
        }
        const int key = rec.nContactFrame * 3 / 2;
        if (rec.nContactFrame <= 0 || key >= Keys(l.manager, rec.nAction)) {
            r.Broken("touch key", who + " touches at key " + std::to_string(key) + ", outside its key frames");
            continue;
        }
        if (!BuiltPose(l, rec.nAction, key, wrot, wpos)) continue;
        Vec3 p = l.recipe.TouchPoint(a->touchBone, wrot, wpos);
        if (CPlayer::IsMirroredBehavior(b)) p[0] = -p[0];
        const double reach = std::sqrt(p[0] * p[0] + p[2] * p[2]);
        const double turn = rec.nContactDir * 2 * 3.14159265358979323846 / 16;
        const Vec3 expect = {std::sin(turn) * rec.nReach, p[1], -std::cos(turn) * rec.nReach};
        const double off = Distance(p, expect);
        if (std::fabs(reach - rec.nReach) > kStored + kRounding || off > kStored + kRounding + reach * 0.2)
            r.Broken("touch", who + " touches " + Num(off) + " from the record's point");
        if (p[1] < rec.nLowHeight - kStored - kRounding || p[1] > rec.nHighHeight + kStored + kRounding)
            r.Broken("touch height", who + " touches at height " + Num(p[1]) + ", outside " +
                                         std::to_string(rec.nLowHeight) + ".." + std::to_string(rec.nHighHeight));
    }
}

// The get-up starts where the dive ended: the root of the dive's held key against the root of the
// get-up's first key after the keeper's landing move.
void CheckLandings(const Loaded& l, Report& r) {
    const struct {
        int behavior, facing;  // the facing at the end of the dive
    } dives[] = {{155, 0xC000}, {156, 0x4000}, {157, 0xC000}, {158, 0x4000}, {159, 0xC000},
                 {160, 0x4000}, {176, 0x4000}, {177, 0xC000}, {180, 0xC000}, {181, 0x4000},
                 {182, 0xC000}, {183, 0x4000}, {184, 0xC000}, {185, 0x4000}};
    const int getUp = CAnimationManager::GetPlayerActionFromBehavior(138);
    std::vector<kvtools::Mat3> wrot;
    std::vector<Vec3> wpos;
    CPlayer keeper;
    keeper.m_nPosIndex = 0;
    CVectorHelper vh;
    for (const auto& d : dives) {
        const int action = CAnimationManager::GetPlayerActionFromBehavior(d.behavior);
        // The clock holds a one-shot set on its last key but one.
        if (!BuiltPose(l, action, Keys(l.manager, action) - 2, wrot, wpos)) continue;
        const double endX =
            (CPlayer::IsMirroredBehavior(d.behavior) ? -wpos[0][0] : wpos[0][0]) * kEngineUnitsPerMeshUnit;
        const double endZ = wpos[0][2] * kEngineUnitsPerMeshUnit;
        if (!BuiltPose(l, getUp, 0, wrot, wpos)) continue;
        keeper.m_Status.vPos = M3DXVector3();
        keeper.m_Status.nBehavior = static_cast<uint8_t>(d.behavior);
        keeper.m_Status.nFacing = static_cast<uint16_t>(d.facing);
        keeper.m_Status.nDirection = static_cast<int16_t>(d.facing >> 12);
        keeper.MoveKeeperForLanding(138);
        const M3DXVector3 root(static_cast<int>(std::lround(wpos[0][0] * kEngineUnitsPerMeshUnit)), 0,
                               static_cast<int>(std::lround(wpos[0][2] * kEngineUnitsPerMeshUnit)));
        const M3DXVector3 start = keeper.m_Status.vPos + vh.Vec3FromVecAndDegree(root, d.facing);
        const double gap = std::hypot(start.x - endX, start.z - endZ);
        if (gap > kLanding)
            r.Broken("landing",
                     "behaviour " + std::to_string(d.behavior) + " gets up " + Num(gap) + " from where it fell");
    }
}

}  // namespace

int Check(const Loaded& l) {
    Report r;
    CheckSets(l, r);
    CheckHands(l, r);
    CheckGivenRows(l, r);
    int records = 0;
    CAnimationManager::LoadKeyFrameInfo(&records);
    CheckRecords(l, records, r);
    CheckLandings(l, r);
    return r.Finish();
}

}  // namespace kvanim
