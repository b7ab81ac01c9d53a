// What the recipe gives the game besides the animations: the key-frame records of every behaviour and
// the keeper's and thrower's hand tables with their source file.
#include <cmath>
#include <cstdio>
#include "AnimRecipe.h"
#include "game/ai/AnimationTables.h"

namespace kvtools {

namespace {
const double kPi = 3.14159265358979323846;
}  // namespace

std::vector<KeyFrameRecord> BuildKeyFrameRecords(const AnimRecipe& r) {
    std::vector<KeyFrameRecord> out(AnimationTables::BEHAVIOR_COUNT);
    for (int b = 0; b < AnimationTables::BEHAVIOR_COUNT; ++b) {
        std::string name = AnimationTables::kActionFile[AnimationTables::ActionOfBehavior(b)];
        name = name.substr(0, name.size() - 5);
        const AnimAction* a = r.Action(name);
        if (!a || a->touchBone.empty()) continue;
        KeyFrameRecord& k = out[b];
        const Vec3 p = r.TouchPoint(*a, a->TouchKey());
        const bool mirrored = AnimationTables::IsMirroredBehavior(b);
        const double x = mirrored ? -p[0] : p[0];
        k.contact = a->contact;
        k.windowEnd = a->windowEnd;
        k.aux = a->aux;
        k.reach = static_cast<int>(std::lround(std::sqrt(x * x + p[2] * p[2])));
        k.nearBound = a->nearBound;
        k.farBound = a->farBound;
        const int h = static_cast<int>(std::lround(p[1]));
        k.lowHeight = std::max(0, h - a->band);
        k.highHeight = h + a->band;
        // Sixteenths of a turn from the facing (0 ahead along -z, 4 to his right along +x).
        const double turns = std::atan2(x, -p[2]) / (2 * kPi);
        int dir = static_cast<int>(std::lround(turns * 16));
        if (dir <= -8) dir += 16;
        k.direction = dir;
        k.runFrames = a->runFrames;
    }
    return out;
}

std::vector<HandTable> BuildHandTables(const AnimRecipe& r) {
    struct Def {
        const char* name;
        const char* action;
        int rows;
        int behaviors[2];
    };
    // clang-format off
    static const Def kDefs[] = {
        {"GK_Rush_Out_Left", "GK_Rush_Out", 24, {151, 152}},       {"GK_KICK_OUT", "GK_Kick_Out", 51, {153, 0}},
        {"GK_SaveMidGround", "GK_SAVE_Mid_Ground", 36, {154, 0}},  {"GK_Save_Left_Jump", "GK_SAVE_RIGHT_Jump", 26, {155, 156}},
        {"GK_Save_Left_Low", "GK_Save_RIGHT_Low", 24, {157, 158}}, {"GK_SaveLeftSideDown", "GK_save_RIGHT_side_down", 26, {159, 160}},
        {"GK_STAND_WITH_BALL", "GK_Stand_With_Ball", 25, {161, 0}}, {"GK_RUN_WITH_BALL", "GK_RUN_WITH_BALL", 31, {162, 0}},
        {"GK_Run_Backward_Withball", "GK_RUN_BACKWARD_WITHBALL", 17, {163, 0}}, {"GK_UpToStand", "GK_UP_TO_STAND", 31, {164, 0}},
        {"CatchBall", "GK_CATCHBALL", 24, {165, 0}},               {"GK_SAVE_UP_JUMP", "GK_save_up", 27, {166, 0}},
        {"GK_ThrowBall_Left", "GK_THROW_BALL", 46, {169, 170}},    {"GK_ThrowBall_Left_Short", "GK_THROW_BALL_SHORT", 37, {171, 172}},
        {"CatchBall_Mid", "GK_CATCHBALL_MID", 23, {173, 0}},       {"ThrowIn_Ready", "Throw_In_Ready", 41, {174, 0}},
        {"ThrowIn", "Throw_In", 39, {175, 0}},                     {"SaveBackHigh_Left", "GK_SAVE_BACK_HIGH", 40, {176, 177}},
        {"SaveSideDownLose_Left", "GK_SAVE_RIGHT_SIDE_DOWN_LOSE", 22, {180, 181}},
        {"SaveLowLose_Left", "GK_SAVE_RIGHT_LOW_LOSE", 20, {182, 183}},
        {"SaveJumpLose_Left", "GK_SAVE_RIGHT_JUMP_LOSE", 25, {184, 185}},
    };
    // clang-format on
    std::vector<HandTable> out;
    for (const Def& d : kDefs) {
        HandTable t;
        t.name = d.name, t.action = d.action, t.rows = d.rows;
        t.mirrored = d.behaviors[1] != 0;  // a pair: the table is the animation played mirrored
        for (int i = 0; i < 2; ++i)
            if (d.behaviors[i]) t.behaviors.push_back(d.behaviors[i]), t.behaviorMirror.push_back(i);
        const AnimAction* a = r.Action(d.action);
        for (int k = 0; k < d.rows; ++k) {
            std::array<int, 4> row = {k, 0, -512, 0};
            Vec3 ball;
            // The hold point itself: the arms are solved onto it, so the pose passes through it.
            if (a && k < a->keys && r.HoldPoint(*a, k, ball)) {
                row = {k, static_cast<int>(std::lround(t.mirrored ? -ball[0] : ball[0])),
                       static_cast<int>(std::lround(ball[1])), static_cast<int>(std::lround(ball[2]))};
            }
            t.frames.push_back(row);
        }
        out.push_back(t);
    }
    return out;
}

std::string HandTablesSource(const std::vector<HandTable>& tables) {
    std::string s =
        "// Written by `kvcontent --hand-tables` from the keeper and throw-in animations of content/player;\n"
        "// do not edit. Rows are the ball between the hands per key frame, in the holder's own frame.\n"
        "#include \"game/ai/FootBallCaptureInfo.h\"\n\n// clang-format off\n";
    char buf[160];
    for (const HandTable& t : tables) {
        std::snprintf(buf, sizeof buf, "static const _FOOTBALL_CaptureFrame stCaptureFrameInfo_%s[%d] = {\n",
                      t.name.c_str(), t.rows);
        s += buf;
        std::string line = "   ";
        for (const auto& f : t.frames) {
            std::snprintf(buf, sizeof buf, " {%d, %d, %d, %d},", f[0], f[1], f[2], f[3]);
            if (line.size() + std::string(buf).size() > 118) s += line + "\n", line = "   ";
            line += buf;
        }
        s += line + "\n};\n";
    }
    s += "\nconst _FOOTBALL_CaptureInfo k_starrCaptureInfo[CAPTURE_INFO_COUNT] = {\n";
    for (int b = 150; b < 186; ++b) {
        bool found = false;
        for (const HandTable& t : tables)
            for (size_t i = 0; i < t.behaviors.size(); ++i)
                if (t.behaviors[i] == b) {
                    std::snprintf(buf, sizeof buf, "    {stCaptureFrameInfo_%s, %d, %d},  // %d\n", t.name.c_str(),
                                  t.behaviorMirror[i], t.rows, b);
                    s += buf;
                    found = true;
                }
        if (!found) {
            std::snprintf(buf, sizeof buf, "    {nullptr, 0, 0},  // %d\n", b);
            s += buf;
        }
    }
    return s + "};\n// clang-format on\n";
}

}  // namespace kvtools
