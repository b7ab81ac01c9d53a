// The footballer's animations as recipes (content/player/actions.txt on the rig of rig.txt): named
// poses, one short block per action (keys, looping or holding, poses per key, root motion, the ball
// held between the hands, the bone that touches the ball), and what follows from them: the
// format-1 sets, the key-frame records and the hand tables. Used by the content builder, kvanim and
// the tests; deterministic.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>
#include "KeyFrameInfoWriter.h"
#include "M3dfWriter.h"

namespace kvtools {

typedef std::array<double, 3> Vec3;
typedef std::array<std::array<double, 3>, 3> Mat3;  // row vectors: v' = v * M

struct RigBone {
    std::string name;
    int parent = -1;
    Vec3 offset{};  // joint in the parent's frame, mesh units
};

// Values of the six channels (rx ry rz in degrees, tx ty tz in mesh units) of every bone.
typedef std::vector<std::array<double, 6>> PoseValues;

// A channel of one bone over an action's keys: a sine wave, or a curve through points (key, value),
// held flat before its first point and after its last.
struct AnimWave {
    int bone, channel;  // channel: 0-5, as in PoseValues
    bool wave;
    double amplitude, cycles, phase, offset;
    std::vector<std::pair<int, double>> points;
};
// The channel's value at key k; a wave's cycles are counted over `period` keys.
double ChannelValue(const AnimWave& c, int k, int period);

struct AnimAction {
    std::string name;  // without ".anim"
    int keys = 0;
    bool loop = false;
    std::vector<std::pair<int, std::string>> poseKeys;  // key, pose name (sorted)
    std::vector<AnimWave> channels;
    std::string touchBone;  // empty: never touches the ball; "hands" for the point between them
    int contact = 0, windowEnd = -1, nearBound = -600, farBound = 900, aux = 0, runFrames = 0, band = 400;
    // The ball between the hands: key -> point in the player's own frame, engine units.
    std::vector<std::pair<int, Vec3>> hold;
    int holdFrom = -1, holdTo = -1;  // keys held
    bool ownKeys = true;
    int TouchKey() const { return contact * 3 / 2; }
};

struct AnimRecipe {
    std::vector<RigBone> bones;
    std::map<std::string, PoseValues> poses;
    std::vector<AnimAction> actions;
    int Find(const std::string& bone) const;
    const AnimAction* Action(const std::string& name) const;
    // The name of the pose mirrored (left and right swapped), made on first use.
    std::string MirrorPose(const std::string& name);

    // Parses rig.txt's bones and actions.txt; false with a message in error.
    bool Parse(const std::string& rigText, const std::string& actionsText, std::string& error);
    // The local rotation and joint position of every bone at key k (arms solved onto a held ball).
    void Pose(const AnimAction& a, int k, std::vector<Mat3>& rot, std::vector<Vec3>& pos) const;
    // World (model) rotations and positions from local ones.
    void World(const std::vector<Mat3>& rot, const std::vector<Vec3>& pos, std::vector<Mat3>& wrot,
               std::vector<Vec3>& wpos) const;
    M3dfAnimationSet Format1(const AnimAction& a) const;
    // The point that touches the ball at key k, in the player's own frame, engine units.
    Vec3 TouchPoint(const AnimAction& a, int k) const;
    // The ball between the hands at key k, engine units.
    Vec3 HandsPoint(const AnimAction& a, int k) const;
    // The same two points of a pose given by its world rotations and positions (World).
    Vec3 TouchPoint(const std::string& bone, const std::vector<Mat3>& wrot, const std::vector<Vec3>& wpos) const;
    Vec3 HandsPoint(const std::vector<Mat3>& wrot, const std::vector<Vec3>& wpos) const;
    // Where the hands hold the ball at key k (the hold points, eased between); false when not held.
    bool HoldPoint(const AnimAction& a, int k, Vec3& ball) const;
};

// Engine units of a mesh unit: the renderer scales meshes by 5,500/4,096 in render units (engine/16).
const double kEngineUnitsPerMeshUnit = 16.0 * 5500.0 / 4096.0;

// The 225 key-frame records from the recipe (behaviours that never touch the ball stay zero).
std::vector<KeyFrameRecord> BuildKeyFrameRecords(const AnimRecipe& r);

// The hand tables: table name, action, rows of {key, x, y, z}, whether it is the action mirrored.
struct HandTable {
    std::string name, action;
    bool mirrored;
    int rows;
    std::vector<std::array<int, 4>> frames;
    std::vector<int> behaviors;  // with their mirror flags in the capture entries
    std::vector<int> behaviorMirror;
};
std::vector<HandTable> BuildHandTables(const AnimRecipe& r);
// The source file of the game's hand tables.
std::string HandTablesSource(const std::vector<HandTable>& tables);

}  // namespace kvtools
