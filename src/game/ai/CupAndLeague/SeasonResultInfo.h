// What a season won: a competition (kinds 0 to 15, the competition type), the golden boot (16), the
// assist leader (17), the best player (18), and in a cup played with a third-place match the runner-up
// (20) and third place (21); the careers add kinds of their own. Read by the result menus and the
// trophy cabinet.
#pragma once
#include <cstdint>

struct SeasonResultInfo {
    enum : uint8_t {
        KIND_NONE = 255,
        KIND_GOLDEN_BOOT = 16,
        KIND_ASSIST_LEADER = 17,
        KIND_BEST_PLAYER = 18,
        KIND_RUNNER_UP = 20,
        KIND_THIRD_PLACE = 21,
    };

    int32_t m_nSeason = 0;
    uint8_t m_nKind = KIND_NONE;
    uint8_t m_nType = 255;        // the competition type
    uint16_t m_nTeamID = 0xFFFF;  // the team that won it
    uint16_t m_nPlayerID = 0xFFFF;
};
