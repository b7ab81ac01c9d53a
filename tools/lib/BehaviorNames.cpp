/*
 * Builds a name for each behaviour number from the action file it plays, and prints those names as
 * the source of an enum and a string table. BehaviorEnumSource takes the list from BehaviorNames
 * and uses the position in it as the enum value, so the order of the animation tables fixes the
 * numbers.
 */
#include "BehaviorNames.h"
#include <cctype>
#include <map>
#include "game/ai/AnimationTables.h"

namespace kvtools {

std::vector<std::string> BehaviorNames() {
    std::vector<std::string> names;
    std::map<std::string, int> given;
    for (int b = 0; b < AnimationTables::BEHAVIOR_COUNT; ++b) {
        std::string file = AnimationTables::kActionFile[AnimationTables::ActionOfBehavior(b)];
        const size_t dot = file.rfind(".anim");
        if (dot != std::string::npos) file.erase(dot);
        std::string name;
        // isalnum is undefined for a negative char, hence the cast. Other characters become '_',
        // so "run-l.anim" gives "RUN_L".
        for (char c : file) name += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(c)) : '_';
        if (AnimationTables::IsMirroredBehavior(b)) name += "_MIRRORED";
        // Counted on the finished name, mirrored suffix included: a third "RUN_MIRRORED" becomes
        // "RUN_MIRRORED_3".
        const int n = ++given[name];
        names.push_back(n == 1 ? name : name + "_" + std::to_string(n));
    }
    return names;
}

std::string BehaviorEnumSource() {
    const std::vector<std::string> names = BehaviorNames();
    std::string s =
        "// Written by `kvcontent --behavior-enum` from the animation tables (game/ai/AnimationTables.h); do not\n"
        "// edit. A behaviour is named after the action it plays, \"_MIRRORED\" when it plays it mirrored, and a\n"
        "// later behaviour of a name already given adds \"_2\", \"_3\" and so on.\n"
        "#pragma once\n\n// clang-format off\nenum PlayerBehavior : int {\n";
    for (size_t b = 0; b < names.size(); ++b) s += "    BEHAVIOR_" + names[b] + " = " + std::to_string(b) + ",\n";
    s += "};\n\n// The names without the prefix, by number, for the tools' files.\n"
         "inline constexpr const char* kBehaviorNames[" +
         std::to_string(names.size()) + "] = {\n";
    for (const std::string& n : names) s += "    \"" + n + "\",\n";
    s += "};\n// clang-format on\n";
    return s;
}

}  // namespace kvtools
