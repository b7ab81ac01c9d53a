/*
 * Turns the rig and action texts into posed skeletons and the points where a body meets the ball.
 * Parse runs first and once: it reads the bones, then the action lines, and only when all lines
 * are in does it mirror actions, place touch keys and sort. After that the const methods work from
 * the filled bones, poses and actions. Pose blends an action's local rotations and joint positions
 * at one key and bends the arms onto a held ball, World chains them down the skeleton, and the
 * touch and hands points and the exported tracks are read from those results. Bones are known by
 * index, so their order in the rig matters throughout.
 */
#include "AnimRecipe.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include "game/ai/AnimationTables.h"

namespace kvtools {

namespace {

const double kPi = 3.14159265358979323846;
// A name's place here is its channel number, the same order as the six values of a pose.
const char* const kChannelNames[6] = {"rx", "ry", "rz", "tx", "ty", "tz"};
// Half the distance between the hands' grip points around a held ball, and the grip in the hand's frame.
const double kHandHalfGap = 17;
const Vec3 kGrip = {0, -10, 0};

// With row vectors the left matrix acts first, so a child's local rotation goes on the left and
// its parent's on the right.
Mat3 Mul(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}
Vec3 Mul(const Vec3& v, const Mat3& m) {
    return {v[0] * m[0][0] + v[1] * m[1][0] + v[2] * m[2][0], v[0] * m[0][1] + v[1] * m[1][1] + v[2] * m[2][1],
            v[0] * m[0][2] + v[1] * m[1][2] + v[2] * m[2][2]};
}
// For a pure rotation this is also the inverse, which is how SolveArm takes world vectors into a
// local frame.
Mat3 Transpose(const Mat3& m) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = m[j][i];
    return r;
}
Vec3 Add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Scale(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A vector too short to have a direction becomes straight down, so callers never divide by zero.
Vec3 Unit(const Vec3& a) {
    const double l = std::sqrt(Dot(a, a));
    return l > 1e-9 ? Scale(a, 1 / l) : Vec3{0, -1, 0};
}

// The engine's row-vector rotations, x first, then y, then z.
Mat3 Rotation(double rx, double ry, double rz) {
    const double ax = rx * kPi / 180, ay = ry * kPi / 180, az = rz * kPi / 180;
    const Mat3 x = {{{1, 0, 0}, {0, std::cos(ax), std::sin(ax)}, {0, -std::sin(ax), std::cos(ax)}}};
    const Mat3 y = {{{std::cos(ay), 0, -std::sin(ay)}, {0, 1, 0}, {std::sin(ay), 0, std::cos(ay)}}};
    const Mat3 z = {{{std::cos(az), std::sin(az), 0}, {-std::sin(az), std::cos(az), 0}, {0, 0, 1}}};
    return Mul(Mul(x, y), z);
}

// The prefix is eight characters long. Bones on the middle line have neither prefix and map to
// themselves: Bip01_L_Hand gives Bip01_R_Hand, while Bip01_Head stays.
std::string MirrorName(const std::string& n) {
    if (n.rfind("Bip01_L_", 0) == 0) return "Bip01_R_" + n.substr(8);
    if (n.rfind("Bip01_R_", 0) == 0) return "Bip01_L_" + n.substr(8);
    return n;
}

bool Split3(const std::string& s, Vec3& v) { return std::sscanf(s.c_str(), "%lf,%lf,%lf", &v[0], &v[1], &v[2]) == 3; }

// Two-bone arm onto a target: local rotations of upper arm and forearm.
void SolveArm(const AnimRecipe& r, int upper, const Mat3& parentWorld, const Vec3& shoulder, const Vec3& target,
              double side, Mat3& upperRot, Mat3& foreRot) {
    // The rig must list forearm and hand directly after the upper arm; the indices are taken by
    // counting, not by name.
    const int fore = upper + 1, hand = upper + 2;
    const double a = std::fabs(r.bones[fore].offset[1]);
    // The second length runs past the wrist to the grip: the grip's y is -10, so subtracting it
    // adds 10. The solved point is then where the ball is held, not the wrist.
    const double b = std::fabs(r.bones[hand].offset[1]) - kGrip[1];
    // From here on all is in the frame of the upper arm's parent, since the rotation returned for
    // the upper arm is local to it.
    Vec3 t = Mul(Sub(target, shoulder), Transpose(parentWorld));
    double d = std::sqrt(Dot(t, t));
    // The reach is kept just inside what two bones can span, so the triangle below never falls
    // flat and d is never zero. A ball out of reach gets the arm stretched towards it, short of
    // the target.
    const double dMax = a + b - 0.01, dMin = std::fabs(a - b) + 0.01;
    if (d > dMax) t = Scale(t, dMax / d), d = dMax;
    if (d < dMin) t = Scale(Unit(t), dMin), d = dMin;
    const Vec3 along = Unit(t);
    // The elbow points down, back and out.
    Vec3 pole = Unit({side * 0.6, -1, 0.5});
    // Only the part of the pole square to the reach can move the elbow. If the arm points along
    // the pole nothing is left, and +z stands in.
    Vec3 perp = Sub(pole, Scale(along, Dot(pole, along)));
    perp = Unit(Dot(perp, perp) < 1e-6 ? Vec3{0, 0, 1} : perp);
    // Law of cosines for the angle at the shoulder. With a = 30, b = 40 and d = 50 the cosine is
    // 0.6 and the sine 0.8, so the elbow lies 18 along the reach and 24 to the side.
    const double cosA = (a * a + d * d - b * b) / (2 * a * d);
    const double sinA = std::sqrt(std::max(0.0, 1 - cosA * cosA));
    const Vec3 elbow = Add(Scale(along, a * cosA), Scale(perp, a * sinA));
    const Vec3 u = Unit(elbow), f = Unit(Sub(t, elbow));
    // The elbow's hinge is square to both bones. When they are nearly in line their cross product
    // vanishes, and another axis square to the upper arm is used.
    Vec3 x = Cross(u, f);
    x = Unit(Dot(x, x) < 1e-9 ? Cross(u, Vec3{0, 0, 1}) : x);
    // An arm bone runs along its own -y, so the y row is the upper arm's direction negated; z
    // completes a right-handed frame.
    const Vec3 y = Scale(u, -1), z = Cross(x, y);
    upperRot = {{{x[0], x[1], x[2]}, {y[0], y[1], y[2]}, {z[0], z[1], z[2]}}};
    // Seen from the upper arm the forearm has no x part, so one turn about x is enough. A
    // direction of (0, -0.5, -0.866) gives 60 degrees.
    const Vec3 fl = Mul(f, Transpose(upperRot));
    const double th = std::atan2(-fl[2], -fl[1]);
    foreRot = Rotation(th * 180 / kPi, 0, 0);
}

}  // namespace

double ChannelValue(const AnimWave& c, int k, int period) {
    // Phase is in whole turns, not degrees. With one cycle, no phase and a period of 20, key 5 is
    // a quarter turn and gives offset + amplitude. A whole number of cycles makes key `period`
    // equal key 0.
    if (c.wave) return c.offset + c.amplitude * std::sin(2 * kPi * (c.cycles * k / period + c.phase));
    // A curve has a point (the parsers refuse an empty one). Every point before i lies below k and
    // point i at or above it, so the span divided by is never empty.
    if (k <= c.points.front().first) return c.points.front().second;
    for (size_t i = 1; i < c.points.size(); ++i)
        if (k <= c.points[i].first) {
            const auto& a = c.points[i - 1];
            const auto& b = c.points[i];
            // Points 0:0 and 10:20 give 8 at key 4; unlike poses, curves run straight between
            // points.
            return a.second + (b.second - a.second) * (k - a.first) / (b.first - a.first);
        }
    return c.points.back().second;
}

int AnimRecipe::Find(const std::string& bone) const {
    // Short names are accepted: L_Hand is looked up as Bip01_L_Hand and root as Bip01. The result
    // is -1 when no bone has the name.
    const std::string full = bone == "root" ? "Bip01" : (bone.rfind("Bip01", 0) == 0 ? bone : "Bip01_" + bone);
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == full) return static_cast<int>(i);
    return -1;
}

// The unmirrored pose must exist already. Mirroring twice leads back to the start: run gives run~,
// and run~ gives run. Results stay in poses, so each is worked out once.
std::string AnimRecipe::MirrorPose(const std::string& name) {
    const bool back = name.size() > 1 && name.back() == '~';
    const std::string base = back ? name.substr(0, name.size() - 1) : name;
    const std::string m = back ? base : name + "~";
    if (!poses.count(m)) {
        PoseValues p(bones.size(), std::array<double, 6>{});
        const PoseValues& o = poses[base];
        for (size_t b = 0; b < bones.size(); ++b) {
            // Each left bone needs its right partner in the rig and the other way round, because
            // the index found is used directly.
            const int to = Find(MirrorName(bones[b].name));
            p[to] = o[b];
            // Reflecting across x keeps turns about x and reverses those about y and z; of the
            // shifts only tx changes sign.
            p[to][1] = -o[b][1], p[to][2] = -o[b][2], p[to][3] = -o[b][3];
        }
        poses[m] = p;
    }
    return m;
}

// The pointer leads into the actions vector, so it holds only until another action is added. Null
// when the name is unknown.
const AnimAction* AnimRecipe::Action(const std::string& name) const {
    for (const AnimAction& a : actions)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {

// The numbers an action line sets by KEY=N.
const std::pair<const char*, int AnimAction::*> kActionNumbers[] = {
    {"c", &AnimAction::contact},    {"w", &AnimAction::windowEnd}, {"near", &AnimAction::nearBound},
    {"far", &AnimAction::farBound}, {"aux", &AnimAction::aux},     {"run", &AnimAction::runFrames},
    {"band", &AnimAction::band},
};

// Reads actions.txt a line at a time into a recipe whose rig is read; each step returns what is wrong
// with its line, empty when nothing is.
struct ActionsReader {
    AnimRecipe& r;
    // The action that following lines belong to. It points into r.actions, which may move as it
    // grows, so it is set anew after each action is added.
    AnimAction* cur = nullptr;
    std::map<std::string, bool> mirrored;  // actions defined as mirrors
    // Runs parallel to r.actions; Parse reads it by the same index.
    std::vector<bool> mirror;              // by action

    std::string Line(const std::string& line) {
        std::istringstream l(line);
        std::string kw;
        if (!(l >> kw) || kw[0] == '#') return "";
        if (kw == "pose") return Pose(l);
        if (kw == "action") return Action(l);
        if (!cur) return "line outside an action: " + kw;
        if (kw == "wave" || kw == "curve") return Channel(kw, l);
        if (kw == "hold") return Hold(l);
        // Any other word is taken as a key number or @, so a new keyword must be tested before
        // this.
        return Key(kw, l);
    }

    // Items apply from left to right. BONE=10,0,5 sets rx, ry and rz and leaves the shifts as they
    // were.
    std::string Pose(std::istringstream& l) {
        std::string name, item;
        l >> name;
        PoseValues p(r.bones.size(), std::array<double, 6>{});
        while (l >> item) {
            if (item == "like") {
                std::string base;
                l >> base;
                if (!r.poses.count(base)) return "unknown pose " + base;
                // The whole pose is replaced, so items written before `like` are lost.
                p = r.poses[base];
                continue;
            }
            const size_t eq = item.find('=');
            const int b = eq == std::string::npos ? -1 : r.Find(item.substr(0, eq));
            double v[6] = {0, 0, 0, 0, 0, 0};
            const int n = b < 0 ? 0
                                : std::sscanf(item.c_str() + eq + 1, "%lf,%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2],
                                              &v[3], &v[4], &v[5]);
            // Catches a missing equals sign, an unknown bone and values that do not start with a
            // number, since n stays below 1 in each case.
            if (n < 1) return "bad pose item " + item;
            for (int c = 0; c < n; ++c) p[b][c] = v[c];
        }
        r.poses[name] = p;
        // A pose line ends the action block; channels or keys after it need a new action line.
        cur = nullptr;
        return "";
    }

    // A variant: a copy of its model, retimed to its own number of keys.
    std::string Like(std::istringstream& l, AnimAction& a, bool& isMirror) {
        std::string base;
        l >> base;
        const AnimAction* o = r.Action(base);
        if (!o) return "unknown action " + base;
        const int n = a.keys;
        const bool loop = a.loop;
        const std::string name = a.name;
        // Everything comes from the model except name, key count and looping, which are put back.
        // Numbers and touching bone are copied too, so items that change them must follow `like`
        // on the line.
        a = *o;
        a.name = name, a.keys = n, a.loop = loop;
        // Scaling by intervals keeps first and last keys aligned: from 21 keys to 11 the factor is
        // 0.5, so key 20 becomes 10 and key 5 becomes 3 after rounding. Both counts are at least
        // 2, so the divisor is not zero.
        const double s = double(n - 1) / (o->keys - 1);
        // A negative key marks the touch and is left alone; Parse places it from the variant's own
        // contact.
        for (auto& k : a.poseKeys)
            if (k.first >= 0) k.first = static_cast<int>(std::lround(k.first * s));
        for (auto& h : a.hold) h.first = static_cast<int>(std::lround(h.first * s));
        for (auto& c : a.channels)
            for (auto& p : c.points) p.first = static_cast<int>(std::lround(p.first * s));
        // The model's data is still unmirrored at this point, as Parse mirrors only after reading
        // all lines. The flag therefore has to be inherited along with the copy.
        isMirror = mirrored[base];
        return "";
    }

    std::string Action(std::istringstream& l) {
        AnimAction a;
        std::string mode, item;
        l >> a.name >> a.keys >> mode;
        // Fewer than two keys would leave no interval to divide by in retiming and in waves.
        if (a.keys < 2 || (mode != "loop" && mode != "hold")) return "action NAME KEYS loop|hold";
        a.loop = mode == "loop";
        bool isMirror = false;
        while (l >> item) {
            if (item == "like") {
                const std::string what = Like(l, a, isMirror);
                if (!what.empty()) return what;
                continue;
            }
            if (item == "mirror") {
                // A toggle, so a mirrored variant of a mirrored model comes out unmirrored.
                isMirror = !isMirror;
                continue;
            }
            const size_t eq = item.find('=');
            if (eq == std::string::npos) return "bad item " + item;
            const std::string key = item.substr(0, eq), val = item.substr(eq + 1);
            if (key == "touch") {
                a.touchBone = val;
                continue;
            }
            int AnimAction::*number = nullptr;
            for (const auto& n : kActionNumbers)
                if (key == n.first) number = n.second;
            if (!number) return "unknown item " + item;
            a.*number = std::stoi(val);
        }
        if (!a.touchBone.empty() && a.touchBone != "hands" && r.Find(a.touchBone) < 0)
            return "unknown touching bone " + a.touchBone;
        mirrored[a.name] = isMirror;
        r.actions.push_back(a);
        mirror.push_back(isMirror);
        cur = &r.actions.back();
        // A variant keeps its model's keys until it gives keys of its own.
        cur->ownKeys = false;
        return "";
    }

    std::string Channel(const std::string& kw, std::istringstream& l) {
        std::string bone, channel;
        AnimWave c{};
        l >> bone >> channel;
        c.bone = r.Find(bone);
        c.channel = -1;
        for (int k = 0; k < 6; ++k)
            if (channel == kChannelNames[k]) c.channel = k;
        if (c.bone < 0 || c.channel < 0) return "unknown bone or channel";
        c.wave = kw == "wave";
        if (c.wave) {
            if (!(l >> c.amplitude >> c.cycles >> c.phase)) return "bad wave";
            // The offset may be left out and then stays 0.
            l >> c.offset;
        } else {
            std::string p;
            while (l >> p) {
                const size_t colon = p.find(':');
                if (colon == std::string::npos) return "bad curve point";
                c.points.emplace_back(std::stoi(p.substr(0, colon)), std::stod(p.substr(colon + 1)));
            }
            if (c.points.empty()) return "empty curve";
        }
        // Channels add to those copied from a model, whereas a variant's first own key drops the
        // model's poses.
        cur->channels.push_back(c);
        return "";
    }

    std::string Hold(std::istringstream& l) {
        // A hold line replaces earlier points, including a model's; with no points it takes the
        // ball out of the hands. Points must rise by key, as the first and last become the held
        // range.
        cur->hold.clear();
        std::string p;
        while (l >> p) {
            const size_t colon = p.find(':');
            Vec3 v;
            if (colon == std::string::npos || !Split3(p.substr(colon + 1), v)) return "bad hold point";
            cur->hold.emplace_back(std::stoi(p.substr(0, colon)), v);
        }
        return "";
    }

    // KEY POSE, or @ POSE for the key of the touch.
    std::string Key(const std::string& kw, std::istringstream& l) {
        std::string pose;
        l >> pose;
        // NAME~ is the pose mirrored.
        if (pose.size() > 1 && pose.back() == '~' && r.poses.count(pose.substr(0, pose.size() - 1)))
            pose = r.MirrorPose(pose.substr(0, pose.size() - 1));
        if (!r.poses.count(pose)) return "unknown pose " + pose;
        if (!cur->ownKeys) cur->poseKeys.clear(), cur->ownKeys = true;
        // The touch is stored as -1 rather than a number, so that a variant with another contact
        // gets it at its own key.
        cur->poseKeys.emplace_back(kw == "@" ? -1 : std::stoi(kw), pose);
        return "";
    }
};

void ReadRig(AnimRecipe& r, const std::string& rigText) {
    std::istringstream in(rigText);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string kw;
        if (!(l >> kw) || kw != "bone") continue;
        RigBone b;
        std::string parent;
        l >> b.name >> parent >> b.offset[0] >> b.offset[1] >> b.offset[2];
        // Only bones already read can be found, so a parent's index is always lower than its
        // child's. World depends on this. A parent not found gives -1, which makes the bone a
        // root.
        b.parent = parent == "-" ? -1 : r.Find(parent);
        r.bones.push_back(b);
    }
}

// A mirrored action's keys, channels, held ball and touching bone, left and right swapped.
void MirrorAction(AnimRecipe& r, AnimAction& a) {
    for (auto& k : a.poseKeys) k.second = r.MirrorPose(k.second);
    for (auto& c : a.channels) {
        c.bone = r.Find(MirrorName(r.bones[c.bone].name));
        // These are ry, rz and tx, as in MirrorPose. Negating amplitude and offset together
        // negates the whole wave, so the phase stays.
        if (c.channel == 1 || c.channel == 2 || c.channel == 3) c.amplitude = -c.amplitude, c.offset = -c.offset;
        if (c.channel == 1 || c.channel == 2 || c.channel == 3)
            for (auto& p : c.points) p.second = -p.second;
    }
    for (auto& h : a.hold) h.second[0] = -h.second[0];
    if (a.touchBone != "hands" && !a.touchBone.empty())
        a.touchBone = MirrorName(r.Find(a.touchBone) >= 0 ? r.bones[r.Find(a.touchBone)].name : a.touchBone);
}

}  // namespace

// Expects an empty recipe: bones and actions are appended, and the mirror flags are counted from
// the first action. On failure the recipe keeps what was read so far.
bool AnimRecipe::Parse(const std::string& rigText, const std::string& actionsText, std::string& error) {
    ReadRig(*this, rigText);
    if (bones.empty()) return error = "no bones in the rig", false;
    ActionsReader reader{*this, nullptr, {}, {}};
    std::istringstream in(actionsText);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string what = reader.Line(line);
        if (!what.empty()) return error = "actions.txt line " + std::to_string(lineNo) + ": " + what, false;
    }
    // Variants without keys of their own take their model's, retimed; keys are sorted, touches placed.
    for (size_t i = 0; i < actions.size(); ++i) {
        AnimAction& a = actions[i];
        if (reader.mirror[i]) MirrorAction(*this, a);
        for (auto& k : a.poseKeys)
            if (k.first < 0) k.first = a.TouchKey();
        // Equal keys keep their file order, which Pose turns into a jump: it arrives at the first
        // of them and leaves from the last.
        std::stable_sort(a.poseKeys.begin(), a.poseKeys.end(),
                         [](const std::pair<int, std::string>& x, const std::pair<int, std::string>& y) {
                             return x.first < y.first;
                         });
        // Filled in only now, so a variant that changes its contact gets a window of its own
        // instead of the model's.
        if (a.windowEnd < 0) a.windowEnd = a.contact + 2;
        if (!a.hold.empty()) a.holdFrom = a.hold.front().first, a.holdTo = a.hold.back().first;
        if (a.poseKeys.empty() && a.channels.empty()) return error = "action " + a.name + " has no keys", false;
    }
    return true;
}

void AnimRecipe::Pose(const AnimAction& a, int k, std::vector<Mat3>& rot, std::vector<Vec3>& pos) const {
    const size_t n = bones.size();
    std::vector<std::array<double, 6>> v(n, std::array<double, 6>{});
    if (!a.poseKeys.empty()) {
        size_t hi = 0;
        while (hi < a.poseKeys.size() && a.poseKeys[hi].first < k) ++hi;
        const PoseValues* p0;
        const PoseValues* p1;
        double t = 0;
        if (hi == 0) {
            p0 = p1 = &poses.at(a.poseKeys.front().second);
        } else if (hi == a.poseKeys.size()) {
            p0 = p1 = &poses.at(a.poseKeys.back().second);
        } else {
            const auto& lo = a.poseKeys[hi - 1];
            const auto& up = a.poseKeys[hi];
            p0 = &poses.at(lo.second), p1 = &poses.at(up.second);
            t = up.first == lo.first ? 1 : double(k - lo.first) / (up.first - lo.first);
            // Eased between keys, so that limbs slow into each pose.
            t = t * t * (3 - 2 * t);
        }
        for (size_t b = 0; b < n; ++b)
            for (int c = 0; c < 6; ++c) v[b][c] = (*p0)[b][c] + ((*p1)[b][c] - (*p0)[b][c]) * t;
    }
    // Over keys - 1: the last key repeats the first, where the clock of a loop wraps.
    for (const AnimWave& c : a.channels) v[c.bone][c.channel] += ChannelValue(c, k, a.keys - 1);
    rot.assign(n, Mat3{});
    pos.assign(n, Vec3{});
    for (size_t b = 0; b < n; ++b) {
        rot[b] = Rotation(v[b][0], v[b][1], v[b][2]);
        for (int c = 0; c < 3; ++c) pos[b][c] = bones[b].offset[c] + v[b][3 + c];
    }
    // The ball held between the hands: both arms solved onto it, across the chest's width.
    Vec3 ball;
    if (!HoldPoint(a, k, ball)) return;
    // Hold points are in engine units and the skeleton in mesh units: 1000 becomes about 46.5.
    ball = Scale(ball, 1 / kEngineUnitsPerMeshUnit);
    std::vector<Mat3> wrot;
    std::vector<Vec3> wpos;
    // One pass serves both arms: it supplies only the clavicles' rotations and the shoulders'
    // positions, which do not depend on the arm rotations about to be replaced.
    World(rot, pos, wrot, wpos);
    const int chest = Find("Spine1");
    const Vec3 across = Unit({wrot[chest][0][0], wrot[chest][0][1], wrot[chest][0][2]});
    for (int s : {-1, 1}) {
        const int upper = Find(s < 0 ? "L_UpperArm" : "R_UpperArm");
        const int clav = bones[upper].parent;
        // The left hand goes 17 mesh units to one side of the ball and the right hand as far to
        // the other, so their midpoint is the ball when both can reach.
        SolveArm(*this, upper, wrot[clav], wpos[upper], Add(ball, Scale(across, s * kHandHalfGap)), s, rot[upper],
                 rot[upper + 1]);
        // The hand must stay in line with the forearm, because SolveArm counted the grip as part
        // of the forearm's length.
        rot[upper + 2] = Rotation(0, 0, 0);
    }
}

void AnimRecipe::World(const std::vector<Mat3>& rot, const std::vector<Vec3>& pos, std::vector<Mat3>& wrot,
                       std::vector<Vec3>& wpos) const {
    wrot.resize(bones.size());
    wpos.resize(bones.size());
    for (size_t b = 0; b < bones.size(); ++b) {
        const int p = bones[b].parent;
        if (p < 0) {
            wrot[b] = rot[b], wpos[b] = pos[b];
            continue;
        }
        wrot[b] = Mul(rot[b], wrot[p]);
        // The joint's offset is turned by its parent, then moved to it. Under a parent at (5, 0,
        // 0) turned 90 degrees about z, an offset of (0, 10, 0) lands at (-5, 0, 0).
        wpos[b] = Add(Mul(pos[b], wrot[p]), wpos[p]);
    }
}

M3dfAnimationSet AnimRecipe::Format1(const AnimAction& a) const {
    M3dfAnimationSet set;
    set.name = a.name;
    std::vector<std::vector<Mat3>> rots(a.keys);
    std::vector<std::vector<Vec3>> poss(a.keys);
    // Pose yields every bone at one key while a track wants one bone at every key, so all keys are
    // posed before any track is built.
    for (int k = 0; k < a.keys; ++k) Pose(a, k, rots[k], poss[k]);
    for (size_t b = 0; b < bones.size(); ++b) {
        M3dfTrack t;
        t.frame = bones[b].name;
        for (int k = 0; k < a.keys; ++k) {
            M3dfMatrixKey key;
            // Rotations are stored row by row in fixed point with 1.0 as 4096, so 0.5 becomes
            // 2048. Positions below are rounded to whole mesh units, and both must fit 16 bits.
            for (int i = 0; i < 9; ++i) key.m[i] = static_cast<int16_t>(std::lround(rots[k][b][i / 3][i % 3] * 4096));
            for (int i = 0; i < 3; ++i) key.m[9 + i] = static_cast<int16_t>(std::lround(poss[k][b][i]));
            key.time = k * m3df::kKeyTimeStep1;
            t.matrixKeys.push_back(key);
        }
        set.tracks.push_back(t);
    }
    return set;
}

bool AnimRecipe::HoldPoint(const AnimAction& a, int k, Vec3& ball) const {
    // With no hold points holdFrom stays -1, so the list is never read when empty. On false, ball
    // is left untouched.
    if (a.holdFrom < 0 || k < a.holdFrom || k > a.holdTo) return false;
    // Serves the first held key and a hold of a single point.
    ball = a.hold.front().second;
    for (size_t i = 1; i < a.hold.size(); ++i)
        if (k <= a.hold[i].first) {
            const auto& p = a.hold[i - 1];
            const auto& q = a.hold[i];
            const double t = q.first == p.first ? 1 : double(k - p.first) / (q.first - p.first);
            // Straight between points: heights of 100 at key 10 and 300 at key 20 give 200 at key
            // 15.
            ball = Add(p.second, Scale(Sub(q.second, p.second), t));
            break;
        }
    return true;
}

Vec3 AnimRecipe::TouchPoint(const AnimAction& a, int k) const {
    std::vector<Mat3> rot, wrot;
    std::vector<Vec3> pos, wpos;
    Pose(a, k, rot, pos);
    World(rot, pos, wrot, wpos);
    return TouchPoint(a.touchBone, wrot, wpos);
}

Vec3 AnimRecipe::HandsPoint(const AnimAction& a, int k) const {
    std::vector<Mat3> rot, wrot;
    std::vector<Vec3> pos, wpos;
    Pose(a, k, rot, pos);
    World(rot, pos, wrot, wpos);
    return HandsPoint(wrot, wpos);
}

Vec3 AnimRecipe::TouchPoint(const std::string& bone, const std::vector<Mat3>& wrot,
                            const std::vector<Vec3>& wpos) const {
    if (bone == "hands") return HandsPoint(wrot, wpos);
    const int b = Find(bone);
    // A bone missing from the rig yields the origin rather than an error.
    if (b < 0) return Vec3{};
    // The middle of the foot's instep, the forehead, the chest's front, else the joint.
    Vec3 local{0, 0, 0};
    const std::string& n = bones[b].name;
    if (n.find("Foot") != std::string::npos) local = {0, -4, -8};
    if (n.find("Head") != std::string::npos) local = {0, 16, -10};
    if (n.find("Spine1") != std::string::npos) local = {0, 28, -10};
    // The local point turns with its bone before the joint's position is added; only the sum is
    // changed to engine units.
    return Scale(Add(Mul(local, wrot[b]), wpos[b]), kEngineUnitsPerMeshUnit);
}

// Takes the midpoint of the two grips, not of the wrists, to match what the arms were solved for.
// Both hands must be in the rig.
Vec3 AnimRecipe::HandsPoint(const std::vector<Mat3>& wrot, const std::vector<Vec3>& wpos) const {
    const int l = Find("L_Hand"), r = Find("R_Hand");
    const Vec3 gl = Add(Mul(kGrip, wrot[l]), wpos[l]), gr = Add(Mul(kGrip, wrot[r]), wpos[r]);
    return Scale(Scale(Add(gl, gr), 0.5), kEngineUnitsPerMeshUnit);
}

}  // namespace kvtools
