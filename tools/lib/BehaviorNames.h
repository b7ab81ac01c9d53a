// The behaviours' names, made from the animation tables (game/ai/AnimationTables.h): each is named
// after the action it plays, its file name in capitals with "_MIRRORED" when it plays it mirrored, and
// a later behaviour of a name already given adds "_2", "_3" and so on. `kvcontent --behavior-enum`
// writes them as the game's enum (src/game/ai/Behaviors.h).
#pragma once
#include <string>
#include <vector>

namespace kvtools {

// The name of every behaviour, by number, without the enum's prefix.
std::vector<std::string> BehaviorNames();
// The source of src/game/ai/Behaviors.h.
std::string BehaviorEnumSource();

}  // namespace kvtools
