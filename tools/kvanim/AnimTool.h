// What kvanim's commands share: the loaded animations with the recipe they were built from, and the
// poses of the loaded sets themselves (not the recipe's), so that the checks and the sheets see what
// the game plays.
#pragma once
#include <string>
#include <vector>
#include "AnimRecipe.h"

class CAnimationManager;

namespace kvanim {

struct Loaded {
    const CAnimationManager& manager;
    const kvtools::AnimRecipe& recipe;
};

// Key frames of an action's loaded set.
int Keys(const CAnimationManager& m, int action);
// The action's name without ".anim".
std::string Stem(int action);
// The action of that name (without ".anim"); -1 when none.
int ActionOfName(const std::string& name);
// World rotations and positions (mesh units) of the rig's bones at key k of the action's loaded set.
bool BuiltPose(const Loaded& l, int action, int key, std::vector<kvtools::Mat3>& wrot,
               std::vector<kvtools::Vec3>& wpos);

// The commands; each returns the exit status.
int Check(const Loaded& l);
// rigPath: rig.txt, whose boxes are drawn.
int Sheet(const Loaded& l, int action, const std::string& rigPath, const std::string& out);

}  // namespace kvanim
