/*
 * Converts between action numbers and names, and samples an action at one key as a pose of the
 * whole skeleton. ActionOfName accepts either the short name from Stem or the full table name.
 * BuiltPose matches the loaded manager's tracks to the recipe's bones by name, then has the recipe
 * combine the local transforms into the caller's arrays.
 */
#include "AnimTool.h"
#include <cstring>
#include "game/ai/AnimationManager.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"

namespace kvanim {

// Keys lie 1024 time units apart and both ends count: a period of 4096 gives 5 keys, 0 to 4.
int Keys(const CAnimationManager& m, int action) { return m.GetAnimationSetInfo(action)->nPeriod / 1024 + 1; }

std::string Stem(int action) {
    // An action outside the table takes the name of action 0 instead of reading past the array.
    const std::string n =
        CAnimationManager::szActName[action >= 0 && action < CAnimationManager::ACTION_COUNT ? action : 0];
    return n.substr(0, n.size() - 5);
}

int ActionOfName(const std::string& name) {
    for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a)
        if (Stem(a) == name || CAnimationManager::szActName[a] == name) return a;
    return -1;
}

// Returns false, with both outputs untouched, when the action has no animation set.
bool BuiltPose(const Loaded& l, int action, int key, std::vector<kvtools::Mat3>& wrot,
               std::vector<kvtools::Vec3>& wpos) {
    const CM3DXAnimationSet* set = l.manager.GetAnimationSetInfo(action)->pSet;
    if (!set) return false;
    const size_t n = l.recipe.bones.size();
    // A bone without a track of its name keeps this identity rotation and its recipe offset.
    std::vector<kvtools::Mat3> rot(n, kvtools::Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
    std::vector<kvtools::Vec3> pos(n);
    for (size_t b = 0; b < n; ++b) {
        pos[b] = l.recipe.bones[b].offset;
        for (int i = 0; i < set->GetNumInterpolators(); ++i) {
            const CM3DXKeyFrameInterpolator_Matrix* track = set->GetInterpolatorByIndex(i);
            if (std::strcmp(track->GetName(), l.recipe.bones[b].name.c_str()) != 0) continue;
            // Rotation rows in 1/4096, then the joint's place in mesh units, as the renderer reads them.
            MtxFx44 m;
            track->GetMatrixKey(&m, key * 1024);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) rot[b][r][c] = m.m[r][c] / 4096.0;
            for (int c = 0; c < 3; ++c) pos[b][c] = m.m[3][c];
            break;
        }
    }
    l.recipe.World(rot, pos, wrot, wpos);
    return true;
}

}  // namespace kvanim
